#pragma once
#include <string>

#include "career/story_letter.hpp"

namespace sl {

// The story letters of a letters file ("eng" and "chi": 25 letters each, with
// "title", "sender" and "lines"). A letter that is missing or breaks the
// rules is logged (file, event, field) and shows its title line only; a file
// that cannot be read leaves every letter so.
event_letters load_letters(const std::string& path);

// The shipped assets/text/letters.json, read once.
const event_letters& shipped_letters();

}  // namespace sl
