#pragma once
// A song as data: tempo, and sections of tracks written as patterns.
#include <string>
#include <vector>

#include "content/music_instruments.hpp"

namespace sl::sound {

// One part of a section. Notes: "E5:3 G5:3 -:2 E4+G4+B4:8" (pitch or chord
// or "-" for a rest, then its length in sixteenth steps). Drums: a grid of
// steps, "x" a hit, "o" a soft hit, "." nothing. "|" marks bars and is
// ignored. A pattern shorter than its section repeats.
struct Track {
    Instrument instrument;
    float gain;
    std::string pattern;
    bool echo = false;  // through the song's echo
};

struct Section {
    int bars;
    std::vector<Track> tracks;
};

struct Song {
    std::string name;
    int bpm;
    std::vector<Section> sections;
    int echo_steps = 3;     // a dotted eighth
    float echo_feedback = 0.35f;
    float echo_wet = 0.3f;
    float reverb_wet = 0.15f;
};

struct NoteEvent {
    int step;    // sixteenths from the pattern's start
    int length;  // sixteenths
    int midi;
    float velocity;
};

// The notes of a pattern and its length in steps; `error` names a bad token.
struct Pattern {
    std::vector<NoteEvent> notes;
    int steps = 0;
};
Pattern parse_pattern(const std::string& text, bool drum, std::string& error);

}  // namespace sl::sound
