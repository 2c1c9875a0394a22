#pragma once
// Writing a file without ever losing the one it replaces: the new content goes to a temporary
// file beside the target, which takes the target's name only when it is complete.

#include <functional>
#include <string>

// `write` fills the temporary file named to it (native encoding) and returns false with a
// reason when it fails. False with `error` set when writing or the final rename failed; the
// temporary file is gone then and the target untouched.
bool ReplaceFile(const std::string& target,
                 const std::function<bool(const std::string& temporary, std::string* reason)>& write,
                 std::string* error);
