/*
 * Puts a story letter together as display text and tests it against its event's entry in the
 * catalogue. The check compares title and sender in the chosen language first, then the line
 * count, then the lines from top to bottom, and stops at the first fault. Line width comes from a
 * small UTF-8 decoder that counts display columns, not bytes.
 */
#include "career/story_letter.hpp"

namespace sl {
namespace {
// Ranges of code points that take two columns, bounds included; the rest, Latin letters among
// them, take one.
bool wide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

std::string story_letter::text() const {
    std::string out = title + "\n\n";
    if (!sender.empty()) out += sender + "\n";
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k > 0) out += "\n";
        out += lines[k];
    }
    return out;
}

int letter_rules::columns(std::string_view utf8) {
    int n = 0;
    for (std::size_t k = 0; k < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[k]);
        // The lead byte gives the sequence length: 0xE4 >> 4 is 0xE, so three bytes. A stray
        // continuation byte falls through to length 1, so k still moves on.
        const int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        // Keeps the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for two, three or
        // four bytes.
        char32_t c = len == 1 ? b : b & (0x3F >> (len - 1));
        // A sequence cut off by the end of the text stops here instead of reading past it.
        for (int j = 1; j < len && k + static_cast<std::size_t>(j) < utf8.size(); ++j)
            c = (c << 6) | (static_cast<unsigned char>(utf8[k + static_cast<std::size_t>(j)]) & 0x3F);
        n += wide(c) ? 2 : 1;
        k += static_cast<std::size_t>(len);
    }
    return n;
}

std::optional<letter_fault> letter_rules::check(const story_letter& letter, int e, bool chinese) {
    const event_entry& ev = event_catalogue::event(e);
    const std::string title = chinese ? ev.title_chi : ev.title_eng;
    const std::string sender = chinese ? ev.sender_chi : ev.sender_eng;
    if (letter.title != title) return letter_fault{"title", quoted(title)};
    if (letter.sender != sender) return letter_fault{"sender", sender.empty() ? "none" : quoted(sender)};
    const auto n = static_cast<int>(letter.lines.size());
    if (n < min_lines || n > max_lines)
        return letter_fault{"lines", std::to_string(min_lines) + " to " + std::to_string(max_lines) + " lines, got " +
                                         std::to_string(n)};
    for (std::size_t k = 0; k < letter.lines.size(); ++k) {
        const std::string& line = letter.lines[k];
        const std::string field = "lines[" + std::to_string(k) + "]";
        if (line.find('\n') != std::string::npos) return letter_fault{field, "one line, without a line feed"};
        if (line.empty()) return letter_fault{field, "a line with text"};
        if (columns(line) > max_columns)
            return letter_fault{field, chinese ? "at most 22 characters" : "at most 44 characters"};
    }
    return std::nullopt;
}

}  // namespace sl
