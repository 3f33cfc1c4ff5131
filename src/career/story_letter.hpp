#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "career/event_catalogue.hpp"

namespace sl {

// One event's story letter in one language, as the letters file holds it.
struct story_letter {
    std::string title;
    std::string sender;  // empty for the first event
    std::vector<std::string> lines;

    // Title, an empty line, the sender line (if any), then the message lines.
    std::string text() const;
};

// The 25 letters of both languages, ready to show.
struct event_letters {
    std::array<std::string, event_catalogue::event_count> eng, chi;
};

// A rule a letter breaks: the field ("title", "lines[3]") and what it must be.
struct letter_fault {
    std::string field;
    std::string expected;
};

class letter_rules {
public:
    static constexpr int min_lines = 4, max_lines = 8;
    // Columns of a message line: a CJK glyph takes two, so Chinese lines hold 22.
    static constexpr int max_columns = 44;

    // The first rule the letter of event e breaks, or nothing.
    static std::optional<letter_fault> check(const story_letter& letter, int e, bool chinese);
    // Display columns of a UTF-8 text: two for a wide (CJK, full-width) glyph, one otherwise.
    static int columns(std::string_view utf8);
};

}  // namespace sl
