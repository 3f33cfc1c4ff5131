/*
 * Holds the two songs as data. The note and drum strings are shared by small functions that each
 * build one section, and race_song and menu_song put those sections in playing order. A bar is 16
 * steps, so a section lasts bars * 16 steps, and a pattern has to fill it or divide it evenly to
 * stay in time when it repeats. Nothing is parsed here: a typing mistake in a string shows up only
 * when parse_pattern reads it.
 */
#include "content/music_songs.hpp"

#include <sstream>

namespace sl::sound {
namespace {
using I = Instrument;

// One bar per cell: the cell's notes over and over, `steps` sixteenths each.
std::string arp(std::initializer_list<const char*> cells, int steps) {
    // With 2 steps the cell "A4 C5 E5 C5" becomes "A4:2 C5:2 E5:2 C5:2" twice, then a bar mark.
    // `steps` must be positive, or the loop never ends, and must divide 16: with 3 the bar would
    // hold six notes and run to 18 steps. Each cell needs at least one note, as the note index is
    // taken modulo their number.
    std::string out;
    for (const char* cell : cells) {
        std::vector<std::string> notes;
        std::istringstream in(cell);
        for (std::string n; in >> n;) notes.push_back(n);
        for (int s = 0, k = 0; s < 16; s += steps, ++k)
            out += notes[static_cast<std::size_t>(k) % notes.size()] + ":" + std::to_string(steps) + " ";
        out += "| ";
    }
    return out;
}

// ---- Race: E minor, 150 beats a minute, driving ----
const char* race_lead_a =
    "E5:3 G5:3 B5:2 A5:2 G5:2 F#5:2 G5:2 | E5:3 G5:3 C6:2 B5:4 G5:4 | "
    "F#5:3 A5:3 D6:2 C6:2 B5:2 A5:2 F#5:2 | D#5:4 F#5:4 B5:6 -:2 | "
    "E5:3 G5:3 B5:2 A5:2 G5:2 F#5:2 G5:2 | E5:3 G5:3 C6:2 B5:4 G5:4 | "
    "F#5:3 A5:3 D6:2 C6:2 B5:2 A5:2 F#5:2 | B5:2 A5:2 G5:2 F#5:2 D#5:4 B4:4";
// Four bars under an eight-bar lead, so the bass and the pad below play twice in a section. Their
// roots move together, E, C, D, B; change both or neither.
const char* race_bass_a =
    "E2:2 E2:2 E3:2 E2:2 E2:2 E3:2 E2:2 B2:2 | C2:2 C2:2 C3:2 C2:2 C2:2 C3:2 C2:2 G2:2 | "
    "D2:2 D2:2 D3:2 D2:2 D2:2 D3:2 D2:2 A2:2 | B1:2 B1:2 B2:2 B1:2 B1:2 B2:2 B1:2 F#2:2";
const char* race_pad_a = "E4+G4+B4:16 | C4+E4+G4:16 | D4+F#4+A4:16 | B3+D#4+F#4:16";

const char* race_lead_b =
    "A5:2 C6:2 E6:4 D6:2 C6:2 B5:2 A5:2 | G5:2 C6:2 E6:4 D6:2 C6:2 D6:4 | "
    "F#6:4 E6:2 D6:2 A5:4 D6:4 | B5:6 G5:2 E5:8 | "
    "A5:2 C6:2 E6:4 D6:2 C6:2 B5:2 A5:2 | G5:2 C6:2 E6:4 D6:2 C6:2 D6:4 | "
    "F#6:4 E6:2 D6:2 A5:4 D6:4 | F#6:4 D#6:4 B5:8";
// Written out for all eight bars, as the halves differ in their last bar: the fourth is on E, the
// eighth on B. The pad below follows the same roots.
const char* race_bass_b =
    "A1:2 A1:2 A2:2 A1:2 A1:2 A2:2 A1:2 E2:2 | C2:2 C2:2 C3:2 C2:2 C2:2 C3:2 C2:2 G2:2 | "
    "D2:2 D2:2 D3:2 D2:2 D2:2 D3:2 D2:2 A2:2 | E2:2 E2:2 E3:2 E2:2 E2:2 E3:2 E2:2 B2:2 | "
    "A1:2 A1:2 A2:2 A1:2 A1:2 A2:2 A1:2 E2:2 | C2:2 C2:2 C3:2 C2:2 C2:2 C3:2 C2:2 G2:2 | "
    "D2:2 D2:2 D3:2 D2:2 D2:2 D3:2 D2:2 A2:2 | B1:2 B1:2 B2:2 B1:2 B1:2 B2:2 B1:2 F#2:2";
const char* race_pad_b =
    "A3+C4+E4:16 | C4+E4+G4:16 | D4+F#4+A4:16 | E4+G4+B4:16 | "
    "A3+C4+E4:16 | C4+E4+G4:16 | D4+F#4+A4:16 | B3+D#4+F#4:16";

// The extra hit on step 14 of the fourth bar leads into the repeat, so in an eight-bar section it
// falls in bars four and eight.
const char* race_kick = "x...x...x...x...|x...x...x...x...|x...x...x...x...|x...x...x...x.x.";
// One bar is enough: it repeats through the section, with hits on steps 4 and 12, the second and
// fourth beats.
const char* race_snare = "....x.......x...";
const char* race_hat = "x...x...x...x...";
// Steps 2, 6, 10 and 14, halfway between the hits of race_hat, so the two hats alternate when
// played together.
const char* race_open_hat = "..o...o...o...o.";
const char* race_hat_16 = "xoxoxoxoxoxoxoxo";

Section race_a(bool with_arp) {
    Section s{8,
              {{I::lead, 0.32f, race_lead_a, true},
               {I::bass, 0.5f, race_bass_a},
               {I::pad, 0.12f, race_pad_a},
               {I::kick, 0.8f, race_kick},
               {I::snare, 0.45f, race_snare},
               {I::hat, 0.2f, race_hat_16}}};
    // Four cells of sixteen single-step notes make four bars, repeated with the bass and pad. The
    // cells follow the same chords, E, C, D, B.
    if (with_arp)
        s.tracks.push_back({I::pluck, 0.12f,
                            arp({"E4 G4 B4 E5", "C4 E4 G4 C5", "D4 F#4 A4 D5", "B3 D#4 F#4 B4"}, 1), true});
    return s;
}

// Eight cells at two steps a note fill the eight bars without repeating, one cell to each chord of
// race_pad_b. The closed hat here is the one on the beat, which leaves room for the open hat.
Section race_b() {
    return Section{8,
                   {{I::lead, 0.3f, race_lead_b, true},
                    {I::bass, 0.5f, race_bass_b},
                    {I::pad, 0.14f, race_pad_b},
                    {I::pluck, 0.1f,
                     arp({"A4 C5 E5 C5", "C5 E5 G5 E5", "D5 F#5 A5 F#5", "E5 G5 B5 G5", "A4 C5 E5 C5", "C5 E5 G5 E5",
                          "D5 F#5 A5 F#5", "B4 D#5 F#5 D#5"},
                         2),
                     true},
                    {I::kick, 0.8f, race_kick},
                    {I::snare, 0.45f, race_snare},
                    {I::hat, 0.22f, race_hat},
                    {I::open_hat, 0.2f, race_open_hat}}};
}

// Starts thin and builds up: the lead rests for 64 steps, which is four bars, the kick enters in
// bar five and doubles its hits in bar eight, and the snare plays only in that last bar. The
// silent bars have to be written out, since a shorter pattern would start over and bring the drums
// in early.
Section race_breakdown() {
    return Section{
        8,
        {{I::pad, 0.24f, "C4+E4+G4:16 | D4+F#4+A4:16 | E4+G4+B4:32 | C4+E4+G4:16 | D4+F#4+A4:16 | B3+D#4+F#4:32"},
         {I::pluck, 0.16f,
          arp({"C5 G4 E5 G4", "D5 A4 F#5 A4", "E5 B4 G5 B4", "E5 B4 G5 B4", "C5 G4 E5 G4", "D5 A4 F#5 A4",
               "B4 F#4 D#5 F#4", "B4 F#4 D#5 F#4"},
              1),
          true},
         {I::bass, 0.45f, "C2:16 | D2:16 | E2:32 | C2:16 | D2:16 | B1:32"},
         {I::lead, 0.28f, "-:64 | E5:8 G5:8 | F#5:8 A5:8 | B5:16 | D#6:8 F#6:8", true},
         {I::kick, 0.75f,
          "................|................|................|................|"
          "x.......x.......|x.......x.......|x.......x.......|x...x...x...x..."},
         {I::snare, 0.35f,
          "................|................|................|................|"
          "................|................|................|ooooxxxxooxxxxxx"}}};
}

// ---- Menu: A minor, 105 beats a minute, laid back ----
const char* menu_lead_a =
    "E5:6 C5:2 D5:4 E5:4 | F5:6 E5:2 C5:4 A4:4 | G5:6 E5:2 C5:4 E5:4 | D5:8 B4:4 -:4 | "
    "E5:6 C5:2 D5:4 E5:4 | A5:6 G5:2 F5:4 E5:4 | G5:4 E5:4 D5:4 C5:4 | B4:8 G#4:4 -:4";
// Eight bars, because the second half ends on E where the first ends on G. The pad below makes the
// same change.
const char* menu_bass_a =
    "A1:6 A1:2 A2:4 E2:4 | F1:6 F1:2 F2:4 C2:4 | C2:6 C2:2 C3:4 G2:4 | G1:6 G1:2 G2:4 D2:4 | "
    "A1:6 A1:2 A2:4 E2:4 | F1:6 F1:2 F2:4 C2:4 | C2:6 C2:2 C3:4 G2:4 | E2:6 E2:2 E3:4 B2:4";
const char* menu_pad_a =
    "A3+C4+E4:16 | F3+A3+C4:16 | C4+E4+G4:16 | G3+B3+D4:16 | "
    "A3+C4+E4:16 | F3+A3+C4:16 | C4+E4+G4:16 | E3+G#3+B3:16";
const char* menu_lead_b =
    "F5:4 A5:4 D6:6 C6:2 | C6:4 B5:2 A5:2 E5:8 | A5:4 C6:4 F5:4 A5:4 | G#5:6 B5:2 E6:8 | "
    "D6:4 C6:2 A5:2 F5:4 A5:4 | E6:6 D6:2 C6:4 A5:4 | C6:4 A5:4 F5:4 G5:4 | E5:4 G#5:4 B5:8";
// Four bars, played twice under the eight of menu_lead_b, together with menu_pad_b.
const char* menu_bass_b =
    "D2:6 D2:2 D3:4 A2:4 | A1:6 A1:2 A2:4 E2:4 | F1:6 F1:2 F2:4 C2:4 | E2:6 E2:2 E3:4 B2:4";
const char* menu_pad_b = "D4+F4+A4:16 | A3+C4+E4:16 | F3+A3+C4:16 | E3+G#3+B3:16";
// Hits on steps 0, 7 and 10: only the first falls on a beat.
const char* menu_kick = "x......x..x.....";
const char* menu_snare = "....x.......x...";
const char* menu_hat = "o.o.o.o.o.o.o.o.";

Section menu_a(bool with_arp) {
    Section s{8,
              {{I::lead, 0.3f, menu_lead_a, true},
               {I::bass, 0.5f, menu_bass_a},
               {I::pad, 0.16f, menu_pad_a},
               {I::kick, 0.7f, menu_kick},
               {I::snare, 0.35f, menu_snare},
               {I::hat, 0.2f, menu_hat}}};
    // The cells follow the roots of menu_bass_a bar by bar: A, F, C, G, A, F, C, E.
    if (with_arp)
        s.tracks.push_back({I::pluck, 0.1f,
                            arp({"A4 C5 E5 C5", "F4 A4 C5 A4", "C5 E5 G5 E5", "G4 B4 D5 B4", "A4 C5 E5 C5",
                                 "F4 A4 C5 A4", "C5 E5 G5 E5", "E4 G#4 B4 G#4"},
                                2),
                            true});
    return s;
}

Section menu_b() {
    return Section{8,
                   {{I::lead, 0.28f, menu_lead_b, true},
                    {I::bass, 0.5f, menu_bass_b},
                    {I::pad, 0.18f, menu_pad_b},
                    {I::kick, 0.7f, menu_kick},
                    {I::snare, 0.35f, menu_snare},
                    {I::hat, 0.2f, menu_hat},
                    {I::open_hat, 0.16f, "......o.......o."}}};
}

// Half as long as the other sections. The kick sounds once, on the first step, and the snare waits
// for the second half of the last bar; the dotted bars keep both from repeating.
Section menu_breakdown() {
    return Section{4,
                   {{I::pad, 0.26f, "F3+A3+C4:16 | G3+B3+D4:16 | A3+C4+E4:16 | E3+G#3+B3:16"},
                    {I::pluck, 0.16f, arp({"F4 A4 C5 A4", "G4 B4 D5 B4", "A4 C5 E5 C5", "E4 G#4 B4 G#4"}, 2), true},
                    {I::bass, 0.45f, "F1:16 | G1:16 | A1:16 | E2:16"},
                    {I::kick, 0.6f, "x...............|................|................|................"},
                    {I::snare, 0.35f, "................|................|................|........o.o.xxxx"}}};
}

}  // namespace

// 40 bars of 4 beats are 160 beats, which at 150 a minute last 64 s. Adding or dropping a section
// changes that length.
Song race_song() {
    return Song{"music_race", 150, {race_a(false), race_b(), race_a(true), race_breakdown(), race_b()}};
}

// 8 + 8 + 4 + 8 = 28 bars, or 112 beats; at 105 a minute that is 64 s too.
Song menu_song() { return Song{"music_menu", 105, {menu_a(false), menu_b(), menu_breakdown(), menu_a(true)}}; }

}  // namespace sl::sound
