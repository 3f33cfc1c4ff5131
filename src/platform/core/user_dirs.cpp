/*
 * Finds the user's folders from the environment, the password database and the user-dirs.dirs
 * file, falling back step by step. pictures_dir uses all the others: it reads the file from the
 * config folder and asks user_dirs_entry for its line.
 */
#include "platform/core/user_dirs.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sl {

std::string home_dir() {
    if (const char* home = std::getenv("HOME"); home && home[0]) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0]) return pw->pw_dir;
    return "";
}

std::string xdg_base_dir(const char* variable, const std::string& below_home) {
    if (const char* v = std::getenv(variable); v && v[0] == '/') return v;
    const std::string home = home_dir();
    // Without a home folder the result is a relative path, so it depends on the working directory.
    return home.empty() ? below_home : home + "/" + below_home;
}

std::string user_dirs_entry(const std::string& text, const std::string& name, const std::string& home) {
    // The file's own format: NAME="$HOME/sub" or NAME="/absolute", one per line.
    std::istringstream lines(text);
    std::string line;
    const std::string head = name + "=\"";
    while (std::getline(lines, line)) {
        // The name must start the line, so indented or commented-out entries are skipped.
        if (line.rfind(head, 0) != 0) continue;
        const auto close = line.find('"', head.size());
        if (close == std::string::npos) return "";
        std::string value = line.substr(head.size(), close - head.size());
        // With home "/home/ann", "$HOME/Pics" becomes "/home/ann/Pics"; 5 is the length of
        // "$HOME".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // The first matching line decides: a relative value ends the search with "".
        return value.empty() || value[0] != '/' ? "" : value;
    }
    return "";
}

std::string pictures_dir() {
    const std::string home = home_dir();
    std::ifstream file(xdg_base_dir("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
    if (file) {
        std::stringstream text;
        text << file.rdbuf();
        if (std::string dir = user_dirs_entry(text.str(), "XDG_PICTURES_DIR", home); !dir.empty()) return dir;
    }
    return home.empty() ? "Pictures" : home + "/Pictures";
}

}  // namespace sl
