#pragma once
// Which files a summary reads.

#include <string>
#include <vector>

// The batch files named by `paths`: a file is taken as named (whatever its name, so that a
// foreign file given by hand gets its row); a folder gives its ".kv7" files (any case) in
// name order, then, with `recursive`, those of its subfolders in name order. Other files in
// a folder are passed over by name alone, without opening them. A folder that cannot be
// listed is kept as it is, so that it gets a row saying so. Links to folders are not
// followed when descending. A file named twice (by the same path) is taken once.
std::vector<std::string> CollectBatchFiles(const std::vector<std::string>& paths, bool recursive);

// Whether `name` ends in ".kv7", in any case.
bool HasBatchExtension(const std::string& name);
