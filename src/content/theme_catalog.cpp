/*
 * Holds the fixed table of track themes and the list of wall styles, and answers lookups by name.
 * The table is built once, on first use, and is constant from then on, so pointers handed out by
 * find() stay good until the program shuts down. A failed lookup is reported through the return
 * value; the two listing methods supply the accepted names, which a caller can put in its error
 * message, as the track builder does for an unknown theme.
 */
#include "content/theme_catalog.hpp"

#include <algorithm>
#include <vector>

namespace sl {
namespace {
// The styles that known_wall_style() accepts and wall_style_names() lists, in this order. Each
// theme's wall_style below is one of these, but nothing here checks that, so compare the spelling
// when adding a theme. No theme picks "sandbag"; it comes into play when a track names a style of
// its own, which takes the place of the theme's.
const char* const kWallStyles[] = {"concrete", "tyres", "guardrail", "rock", "neon", "sandbag"};

// rgb() fills the Vec4 fields, such as ground, asphalt, kerbs and markings, while col() fills the
// Color fields for sky, fog and light. Both fix alpha at 1, so no theme colour is see-through.
Vec4 rgb(float r, float g, float b) { return Vec4(r, g, b, 1); }
Color col(float r, float g, float b) { return Color{r, g, b, 1}; }

// The usual red and white kerb.
const Vec4 red_kerb_a = rgb(0.82f, 0.1f, 0.08f), red_kerb_b = rgb(0.94f, 0.94f, 0.92f);

// Every theme, by name; a field left out keeps TrackTheme's default.
const std::vector<TrackTheme>& themes() {
    // Designated initialisers must follow the order in which TrackTheme declares its fields, so
    // keep that order in a new entry. The numbers steer the terrain: ground is flat up to
    // hills_from, then climbs to at most hills over 160 units, or over 60 when hills is above 45,
    // as "canyon" is at 55. Raising "forest" from 42 past 45 would therefore also make its slopes
    // much steeper. With sea set, hills has no effect and the ground sinks past hills_from. A
    // shorter fog_end also leaves more ground tiles without a far model.
    static const std::vector<TrackTheme> all = {
        {
            .name = "grass",
            .sky_top = col(0.22f, 0.45f, 0.84f), .sky_horizon = col(0.74f, 0.84f, 0.94f),
            .sky_bottom = col(0.42f, 0.52f, 0.34f),
            .fog_color = col(0.74f, 0.82f, 0.9f), .fog_start = 140, .fog_end = 700,
            .ambient = col(0.46f, 0.49f, 0.56f), .sun_euler = {48, 35, 0},
            .ground_near = rgb(0.34f, 0.55f, 0.22f), .ground_far = rgb(0.27f, 0.47f, 0.19f), .hills = 28,
            .hills_from = 170,
            .asphalt = rgb(0.3f, 0.3f, 0.32f), .shoulder = rgb(0.44f, 0.42f, 0.36f),
            .kerb_a = red_kerb_a, .kerb_b = red_kerb_b,
            .marking = rgb(0.95f, 0.95f, 0.9f), .wall_style = "concrete",
        },
        {
            // Grass in autumn: a low warm sun, ochre meadows, hazy amber distance.
            .name = "grass_autumn",
            .sky_top = col(0.3f, 0.46f, 0.72f), .sky_horizon = col(0.95f, 0.8f, 0.62f),
            .sky_bottom = col(0.5f, 0.44f, 0.28f),
            .fog_color = col(0.9f, 0.8f, 0.66f), .fog_start = 120, .fog_end = 620,
            .ambient = col(0.52f, 0.46f, 0.4f), .sun_euler = {28, 230, 0}, .sun_color = col(1, 0.82f, 0.58f),
            .ground_near = rgb(0.5f, 0.52f, 0.22f), .ground_far = rgb(0.56f, 0.44f, 0.2f), .hills = 34,
            .hills_from = 150,
            .asphalt = rgb(0.32f, 0.31f, 0.3f), .shoulder = rgb(0.5f, 0.42f, 0.3f),
            .kerb_a = red_kerb_a, .kerb_b = red_kerb_b,
            .marking = rgb(0.95f, 0.93f, 0.86f), .wall_style = "concrete",
        },
        {
            // The Great Race: a deep green circuit in the late afternoon, blue and white kerbs.
            .name = "grass_final",
            .sky_top = col(0.14f, 0.3f, 0.66f), .sky_horizon = col(0.98f, 0.7f, 0.5f),
            .sky_bottom = col(0.3f, 0.36f, 0.26f),
            .fog_color = col(0.86f, 0.72f, 0.66f), .fog_start = 150, .fog_end = 720,
            .ambient = col(0.42f, 0.42f, 0.52f), .sun_euler = {20, 300, 0}, .sun_color = col(1, 0.76f, 0.56f),
            .ground_near = rgb(0.2f, 0.46f, 0.2f), .ground_far = rgb(0.16f, 0.36f, 0.2f), .hills = 22,
            .hills_from = 190,
            .asphalt = rgb(0.24f, 0.24f, 0.27f), .shoulder = rgb(0.36f, 0.38f, 0.34f),
            .kerb_a = rgb(0.1f, 0.3f, 0.8f), .kerb_b = rgb(0.95f, 0.95f, 0.95f),
            .marking = rgb(0.98f, 0.98f, 0.96f), .wall_style = "concrete",
        },
        {
            .name = "desert",
            .sky_top = col(0.3f, 0.52f, 0.86f), .sky_horizon = col(0.98f, 0.84f, 0.6f),
            .sky_bottom = col(0.8f, 0.64f, 0.44f),
            .fog_color = col(0.95f, 0.83f, 0.64f), .fog_start = 120, .fog_end = 650,
            .ambient = col(0.56f, 0.49f, 0.41f), .sun_euler = {62, 200, 0}, .sun_color = col(1, 0.9f, 0.72f),
            .sun_intensity = 1.15f,
            .ground_near = rgb(0.86f, 0.72f, 0.48f), .ground_far = rgb(0.8f, 0.62f, 0.4f), .hills = 26,
            .hills_from = 140,
            .asphalt = rgb(0.36f, 0.34f, 0.32f), .shoulder = rgb(0.74f, 0.6f, 0.4f),
            .kerb_a = red_kerb_a, .kerb_b = red_kerb_b,
            .marking = rgb(0.98f, 0.84f, 0.3f), .wall_style = "tyres",
        },
        {
            .name = "construction",
            .sky_top = col(0.46f, 0.53f, 0.62f), .sky_horizon = col(0.86f, 0.8f, 0.7f),
            .sky_bottom = col(0.55f, 0.5f, 0.42f),
            .fog_color = col(0.8f, 0.76f, 0.68f), .fog_start = 90, .fog_end = 520,
            .ambient = col(0.5f, 0.5f, 0.5f), .sun_euler = {45, 120, 0}, .sun_color = col(1, 0.92f, 0.8f),
            .ground_near = rgb(0.56f, 0.5f, 0.42f), .ground_far = rgb(0.5f, 0.45f, 0.38f), .hills = 12,
            .hills_from = 150,
            .asphalt = rgb(0.33f, 0.33f, 0.34f), .shoulder = rgb(0.6f, 0.55f, 0.45f),
            .kerb_a = rgb(0.95f, 0.74f, 0.05f), .kerb_b = rgb(0.1f, 0.1f, 0.1f),
            .marking = rgb(0.95f, 0.8f, 0.1f), .wall_style = "concrete",
        },
        {
            .name = "beach",
            .sky_top = col(0.12f, 0.46f, 0.92f), .sky_horizon = col(0.74f, 0.9f, 0.98f),
            .sky_bottom = col(0.2f, 0.45f, 0.6f),
            .fog_color = col(0.8f, 0.9f, 0.97f), .fog_start = 160, .fog_end = 750,
            .ambient = col(0.55f, 0.58f, 0.63f), .sun_euler = {55, 300, 0}, .sun_color = col(1, 0.97f, 0.9f),
            .sun_intensity = 1.1f,
            .ground_near = rgb(0.93f, 0.86f, 0.64f), .ground_far = rgb(0.86f, 0.78f, 0.58f), .hills_from = 110,
            .sea = true,
            .asphalt = rgb(0.34f, 0.34f, 0.36f), .shoulder = rgb(0.9f, 0.82f, 0.62f),
            .kerb_a = rgb(0.1f, 0.42f, 0.85f), .kerb_b = rgb(0.96f, 0.96f, 0.96f),
            .marking = rgb(0.96f, 0.96f, 0.94f), .wall_style = "guardrail",
        },
        {
            .name = "lava",
            .sky_top = col(0.07f, 0.03f, 0.03f), .sky_horizon = col(0.58f, 0.2f, 0.07f),
            .sky_bottom = col(0.2f, 0.05f, 0.02f),
            .fog_color = col(0.36f, 0.13f, 0.06f), .fog_start = 70, .fog_end = 460,
            .ambient = col(0.46f, 0.3f, 0.24f), .sun_euler = {40, 60, 0}, .sun_color = col(1, 0.58f, 0.32f),
            .sun_intensity = 0.95f,
            .ground_near = rgb(0.17f, 0.14f, 0.13f), .ground_far = rgb(0.12f, 0.1f, 0.1f), .hills = 38,
            .hills_from = 130,
            .asphalt = rgb(0.23f, 0.22f, 0.23f), .shoulder = rgb(0.26f, 0.19f, 0.16f),
            .kerb_a = rgb(0.95f, 0.4f, 0.05f), .kerb_b = rgb(0.16f, 0.16f, 0.16f),
            .marking = rgb(1, 0.62f, 0.22f), .wall_style = "rock",
        },
        {
            .name = "docks",
            .sky_top = col(0.34f, 0.45f, 0.6f), .sky_horizon = col(0.78f, 0.82f, 0.86f),
            .sky_bottom = col(0.3f, 0.38f, 0.45f),
            .fog_color = col(0.72f, 0.76f, 0.8f), .fog_start = 110, .fog_end = 560,
            .ambient = col(0.5f, 0.52f, 0.57f), .sun_euler = {48, 150, 0}, .sun_color = col(0.96f, 0.95f, 0.94f),
            .sun_intensity = 0.9f,
            .ground_near = rgb(0.52f, 0.52f, 0.5f), .ground_far = rgb(0.46f, 0.47f, 0.47f), .hills_from = 150,
            .sea = true,
            .asphalt = rgb(0.28f, 0.28f, 0.3f), .shoulder = rgb(0.54f, 0.54f, 0.52f),
            .kerb_a = rgb(0.92f, 0.74f, 0.1f), .kerb_b = rgb(0.2f, 0.2f, 0.2f),
            .marking = rgb(0.95f, 0.95f, 0.92f), .wall_style = "concrete",
        },
        {
            .name = "forest",
            .sky_top = col(0.28f, 0.5f, 0.78f), .sky_horizon = col(0.78f, 0.85f, 0.86f),
            .sky_bottom = col(0.3f, 0.4f, 0.28f),
            .fog_color = col(0.66f, 0.76f, 0.74f), .fog_start = 100, .fog_end = 520,
            .ambient = col(0.42f, 0.47f, 0.45f), .sun_euler = {42, 250, 0}, .sun_color = col(1, 0.93f, 0.8f),
            .ground_near = rgb(0.22f, 0.34f, 0.14f), .ground_far = rgb(0.17f, 0.29f, 0.12f), .hills = 42,
            .hills_from = 140,
            .asphalt = rgb(0.3f, 0.3f, 0.31f), .shoulder = rgb(0.38f, 0.32f, 0.24f),
            .kerb_a = red_kerb_a, .kerb_b = red_kerb_b,
            .marking = rgb(0.95f, 0.95f, 0.92f), .wall_style = "guardrail",
        },
        {
            .name = "night",
            .sky_top = col(0.02f, 0.03f, 0.09f), .sky_horizon = col(0.16f, 0.12f, 0.3f),
            .sky_bottom = col(0.05f, 0.05f, 0.08f),
            .fog_color = col(0.09f, 0.08f, 0.18f), .fog_start = 70, .fog_end = 440,
            .ambient = col(0.34f, 0.34f, 0.48f), .sun_euler = {55, 20, 0}, .sun_color = col(0.62f, 0.68f, 0.95f),
            .sun_intensity = 0.6f,
            .ground_near = rgb(0.2f, 0.2f, 0.22f), .ground_far = rgb(0.13f, 0.13f, 0.15f), .hills_from = 160,
            .asphalt = rgb(0.22f, 0.22f, 0.24f), .shoulder = rgb(0.27f, 0.27f, 0.3f),
            .kerb_a = rgb(0.95f, 0.12f, 0.62f), .kerb_b = rgb(0.1f, 0.88f, 0.95f),
            .marking = rgb(0.9f, 0.9f, 1), .wall_style = "neon",
        },
        {
            .name = "junkyard",
            .sky_top = col(0.42f, 0.5f, 0.58f), .sky_horizon = col(0.86f, 0.76f, 0.6f),
            .sky_bottom = col(0.45f, 0.36f, 0.26f),
            .fog_color = col(0.78f, 0.7f, 0.58f), .fog_start = 90, .fog_end = 520,
            .ambient = col(0.5f, 0.47f, 0.42f), .sun_euler = {45, 80, 0}, .sun_color = col(1, 0.9f, 0.75f),
            .ground_near = rgb(0.44f, 0.35f, 0.25f), .ground_far = rgb(0.38f, 0.3f, 0.22f), .hills = 15,
            .hills_from = 150,
            .asphalt = rgb(0.3f, 0.29f, 0.28f), .shoulder = rgb(0.46f, 0.37f, 0.27f),
            .kerb_a = rgb(0.8f, 0.2f, 0.1f), .kerb_b = rgb(0.9f, 0.85f, 0.7f),
            .marking = rgb(0.92f, 0.86f, 0.7f), .wall_style = "tyres",
        },
        {
            .name = "canyon",
            .sky_top = col(0.28f, 0.5f, 0.86f), .sky_horizon = col(0.95f, 0.78f, 0.6f),
            .sky_bottom = col(0.6f, 0.36f, 0.24f),
            .fog_color = col(0.9f, 0.72f, 0.56f), .fog_start = 120, .fog_end = 650,
            .ambient = col(0.55f, 0.46f, 0.41f), .sun_euler = {55, 140, 0}, .sun_color = col(1, 0.88f, 0.7f),
            .sun_intensity = 1.1f,
            .ground_near = rgb(0.72f, 0.43f, 0.27f), .ground_far = rgb(0.62f, 0.34f, 0.22f), .hills = 55,
            .hills_from = 75,
            .asphalt = rgb(0.34f, 0.31f, 0.3f), .shoulder = rgb(0.6f, 0.4f, 0.28f),
            .kerb_a = red_kerb_a, .kerb_b = red_kerb_b,
            .marking = rgb(0.95f, 0.93f, 0.88f), .wall_style = "rock",
        },
        {
            .name = "industrial",
            .sky_top = col(0.4f, 0.5f, 0.62f), .sky_horizon = col(0.8f, 0.82f, 0.85f),
            .sky_bottom = col(0.38f, 0.4f, 0.4f),
            .fog_color = col(0.75f, 0.77f, 0.8f), .fog_start = 100, .fog_end = 540,
            .ambient = col(0.5f, 0.5f, 0.53f), .sun_euler = {50, 210, 0}, .sun_color = col(1, 0.95f, 0.88f),
            .ground_near = rgb(0.47f, 0.48f, 0.45f), .ground_far = rgb(0.4f, 0.42f, 0.4f), .hills = 10,
            .hills_from = 160,
            .asphalt = rgb(0.3f, 0.3f, 0.31f), .shoulder = rgb(0.5f, 0.5f, 0.48f),
            .kerb_a = rgb(0.95f, 0.74f, 0.05f), .kerb_b = rgb(0.12f, 0.12f, 0.12f),
            .marking = rgb(0.95f, 0.95f, 0.92f), .wall_style = "tyres",
        },
    };
    // A function's static is set up on the first call, and safely so when threads race for it.
    // That call copies red_kerb_a and red_kerb_b, so it must not come from a static initialiser in
    // another source file, which may run before they are set.
    return all;
}

// Joins names for a message, each in double quotes with a comma and a space between: grass and
// desert become "grass", "desert". An empty list gives an empty string. Quotes inside a name are
// not escaped.
std::string quoted_list(const std::vector<std::string>& names) {
    std::string out;
    // An empty out marks the first name, which gets a quote without the comma. The brackets are
    // needed because + binds tighter than ?:, and the chosen literal then joins a std::string,
    // which makes the sum a string and not pointer arithmetic.
    for (const auto& n : names) out += (out.empty() ? "\"" : ", \"") + n + "\"";
    return out;
}
}  // namespace

// Returns a pointer into the shared table, or null for an unknown name, so the caller must test it
// before use and must not delete it. The match is exact, capitals included. Should two entries
// share a name, the earlier one wins and the later can't be reached.
const TrackTheme* ThemeCatalog::find(const std::string& name) {
    // The loop variable has to be a reference: with a copy, &t would point at a local that is gone
    // once the method returns.
    for (const auto& t : themes())
        if (t.name == name) return &t;
    return nullptr;
}

// Lists the names in table order. The text is put together anew on each call, which suits an error
// path better than a loop that runs each frame.
std::string ThemeCatalog::names() {
    std::vector<std::string> n;
    for (const auto& t : themes()) n.push_back(t.name);
    return quoted_list(n);
}

// Tests one style against kWallStyles, exactly and with case. An empty string is not a known
// style, so a caller that lets a blank stand for the theme's own style has to handle the blank
// before asking.
bool ThemeCatalog::known_wall_style(const std::string& style) {
    // The value searched for is a std::string, so each comparison is by text. Two plain char
    // pointers would be compared by address and could miss an equal name.
    return std::find(std::begin(kWallStyles), std::end(kWallStyles), style) != std::end(kWallStyles);
}

// The braces hold two iterators, not two names: a pointer to an array element can't turn into a
// std::string, so the vector's range constructor is chosen and copies the whole array. A style
// added to kWallStyles thus appears here and in known_wall_style() without further change.
std::string ThemeCatalog::wall_style_names() { return quoted_list({std::begin(kWallStyles), std::end(kWallStyles)}); }

}  // namespace sl
