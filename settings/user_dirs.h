#pragma once

#include <string>

// The user's home folder: $HOME, else the password database entry; empty if neither.
std::string HomeDir();
// $XDG_CONFIG_HOME when it is an absolute path, else home + "/.config".
std::string ConfigHome();
// What `xdg-user-dir DOCUMENTS` answers: XDG_DOCUMENTS_DIR from the config home's
// "user-dirs.dirs", else home + "/Documents" if that folder exists, else home.
std::string DocumentsDir();
