#pragma once
#include <ctime>
#include <span>
#include <string>

namespace sl {

// "scrapline-YYYYMMDD-HHMMSS.png" for a local time.
std::string screenshot_name(const std::tm& local);

// Writes `bytes` to a file of `dir` that did not exist before: `name`, else
// name-2, name-3, ... before its extension. Makes `dir` when it is missing.
// Returns the path written, or "" with `error` saying why.
std::string write_new_file(const std::string& dir, const std::string& name, std::span<const unsigned char> bytes,
                           std::string& error);

}  // namespace sl
