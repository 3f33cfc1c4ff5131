/*
 * Reads pattern text into timed note events. parse_pattern picks the drum or the pitched reader,
 * and both keep a running step count that gives each event its start and, at the end, the pattern
 * its length. Bad input does not stop the reading: it overwrites `error`, so the last fault found
 * is the one reported, and a good pattern leaves the string as the caller passed it.
 */
#include <cctype>
#include <sstream>

#include "content/music_score.hpp"

namespace sl::sound {
namespace {

// "C4" is 60; false for anything that is not a note name.
bool parse_pitch(const std::string& s, int& midi) {
    static constexpr int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') return false;
    int note = semitone[s[0] - 'A'];
    std::size_t i = 1;
    if (s[i] == '#') ++note, ++i;
    else if (s[i] == 'b') --note, ++i;
    // "C" and "C#" end here: an octave must follow.
    if (i >= s.size()) return false;
    int octave = 0;
    for (; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        octave = octave * 10 + (s[i] - '0');
    }
    // "F#5" gives 12 * 6 + 6 = 78; "Cb4" drops below its octave to 59.
    midi = 12 * (octave + 1) + note;
    return true;
}

Pattern parse_grid(const std::string& text, std::string& error) {
    Pattern p;
    for (char c : text) {
        if (c == '|' || std::isspace(static_cast<unsigned char>(c))) continue;
        if (c == 'x' || c == 'o') p.notes.push_back({p.steps, 1, 0, c == 'x' ? 1.0f : 0.55f});
        else if (c != '.') error = std::string("bad drum step '") + c + "'";
        // A bad character still takes up a step, so later hits keep their place.
        ++p.steps;
    }
    return p;
}

Pattern parse_notes(const std::string& text, std::string& error) {
    Pattern p;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "|") continue;
        const std::size_t colon = token.find(':');
        int length = 0;
        if (colon != std::string::npos) length = std::atoi(token.c_str() + colon + 1);
        if (length <= 0) {
            // A token without a usable length adds no steps, so the notes after it start earlier.
            error = "bad note \"" + token + "\" (wants pitch:steps)";
            continue;
        }
        const std::string what = token.substr(0, colon);
        if (what != "-") {
            std::istringstream chord(what);
            std::string pitch;
            while (std::getline(chord, pitch, '+')) {
                int midi = 0;
                // All pitches of a chord start at the same step; a bad one drops out alone.
                if (parse_pitch(pitch, midi)) p.notes.push_back({p.steps, length, midi, 1.0f});
                else error = "bad pitch \"" + pitch + "\" in \"" + token + "\"";
            }
        }
        p.steps += length;
    }
    return p;
}

}  // namespace

Pattern parse_pattern(const std::string& text, bool drum, std::string& error) {
    return drum ? parse_grid(text, error) : parse_notes(text, error);
}

}  // namespace sl::sound
