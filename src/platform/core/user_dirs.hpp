#pragma once
#include <string>

namespace sl {

// The user's home folder: $HOME, else the password database's entry, else "".
std::string home_dir();

// An XDG base folder: $<variable> when it is an absolute path (a relative one
// is invalid and ignored), else <home>/<below_home>.
// xdg_base_dir("XDG_STATE_HOME", ".local/state") -> "/home/ann/.local/state".
std::string xdg_base_dir(const char* variable, const std::string& below_home);

// The user's pictures folder as `xdg-user-dir PICTURES` answers it: the
// XDG_PICTURES_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Pictures.
std::string pictures_dir();

// The value of one NAME="..." line of a user-dirs.dirs text, "$HOME" replaced
// by `home`; empty when the line is absent or not of that form.
std::string user_dirs_entry(const std::string& text, const std::string& name, const std::string& home);

}  // namespace sl
