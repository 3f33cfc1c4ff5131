/*
 * Turns the argument list into an AppOptions, or into the reason it cannot be used. One pass over
 * the arguments sets flags and reads values, and ends at the first bad one. The checks on options
 * that need or exclude each other come after that pass, so the order on the command line does not
 * matter to them. File and folder names are only stored here, so a missing file does not show up
 * at this stage.
 */
#include "platform/app/command_line.hpp"

#include <charconv>

namespace sl {
namespace {
// The whole string has to be a number: "12x" fails because parsing stops before the end, and an
// empty, overflowing or "+5" string fails in from_chars. A number below min has already been
// written to out when false comes back, so out is only good after true.
bool parse_int(const std::string& s, std::int64_t& out, std::int64_t min) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && out >= min;
}

// "1280x720" splits at the first x into 1280 and 720, each of which must lie in 64 to 16384.
// "1280x720x2" fails, as its second part is "720x2". The upper limit also keeps the casts to int
// in range, and w and h stay untouched unless both parts pass.
bool parse_size(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    std::int64_t a = 0, b = 0;
    if (!parse_int(s.substr(0, x), a, 64) || !parse_int(s.substr(x + 1), b, 64)) return false;
    if (a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}
}  // namespace

std::string usage_text() {
    // The defaults named here (60000 steps, 20 tries) are plain text and not read from AppOptions,
    // so a change of either has to be made in both places.
    return "usage: scrapline [options]\n"
           "  --headless            no window, no sound\n"
           "  --data-dir DIR        keep the profile and the log in DIR (default: $XDG_DATA_HOME/scrapline\n"
           "                        and $XDG_STATE_HOME/scrapline)\n"
           "  --seed N              seed the random source\n"
           "  --scene NAME          start in scene NAME (e.g. scene_base, scene3)\n"
           "  --steps N             run N fixed steps, then exit\n"
           "  --window WxH          open a window of that size for this run (not stored)\n"
           "  --screenshot FILE     after --steps, save the frame as a PNG\n"
           "  --autopilot           a bot drives the player's car\n"
           "  --simulate            headless race with the autopilot; prints one JSON line\n"
           "  --confirm             with --simulate: confirm the results screen (pays and records)\n"
           "  --max-steps N         step limit of --simulate (default 60000)\n"
           "  --simulate-career     play the whole career headless from the main menu, as a\n"
           "                        player would, on a fresh temporary profile (or the one in\n"
           "                        --data-dir); one JSON line per race, then a summary line.\n"
           "                        Policy: race the highest open event; buy the car of its\n"
           "                        entry class when the owned one is below it (B: A once the\n"
           "                        money covers A); in the garage buy single levels, lowest\n"
           "                        first (engine, tires, armor, absorber, weapon, nitro),\n"
           "                        keeping the price of the next car in reserve; a lost race\n"
           "                        runs again with the next seed. Exit 0 completed, 3 a race\n"
           "                        ran out of steps, 4 stuck, 5 the money does not add up\n"
           "  --max-attempts N      with --simulate-career: tries of one event (default 20)\n"
           "  --plot FILE           with --simulate-career: draw the money as a PNG;\n"
           "                        with --track-map: the layout picture\n"
           "  --input FILE          feed the timed inputs of FILE (JSON) into the game\n"
           "  --record FILE         write what the player did (and each frame's time) to FILE\n"
           "  --dump-profile        print the stored profile as JSON and exit\n"
           "  --export-sounds DIR   write every sound clip as a WAV file and exit\n"
           "  --track-map FILE      draw the track file's layout from above (start, ramps,\n"
           "                        barrels) into the PNG of --plot and exit\n"
           "  --verbose             every log line on stderr (else only warnings and errors;\n"
           "                        the log file keeps every line)\n"
           "  --version             print the version and exit\n"
           "  --help                this text\n";
}

// The two strings are joined by the compiler, so SL_VERSION has to be defined as a string literal.
std::string version_text() { return "scrapline " SL_VERSION; }

// The result holds either options with an empty reason, or no options with a reason. Asking for
// help also gives no options, but with an empty reason, which tells it apart from an error. It
// returns at once, so arguments after it are not looked at.
ParseResult parse_command_line(const std::vector<std::string>& args) {
    AppOptions o;
    // max_attempts holds a number even when the option is absent, so this flag records whether it
    // was given, for the check after the loop.
    bool attempts_given = false;
    auto fail = [](std::string why) { return ParseResult{std::nullopt, std::move(why)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as an option. A next argument starting with "--" counts as a missing
        // value: "--record --headless" is refused rather than writing to a file named
        // "--headless". A single dash gets through, so "--steps -5" is turned down by parse_int's
        // minimum instead.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        std::int64_t n = 0;
        // Giving an option with a value twice is no error: the later value replaces the earlier
        // one.
        if (a == "--headless") o.headless = true;
        else if (a == "--dump-profile") o.dump_profile = true;
        else if (a == "--autopilot") o.autopilot = true;
        else if (a == "--simulate") o.simulate = true;
        else if (a == "--confirm") o.confirm = true;
        else if (a == "--simulate-career") o.simulate_career = true;
        else if (a == "--version") o.version = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--help" || a == "-h") return fail("");
        else if (a == "--data-dir") {
            if (!value(o.data_dir)) return fail("--data-dir needs a folder");
        } else if (a == "--scene") {
            if (!value(o.scene)) return fail("--scene needs a scene name");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a file name");
        } else if (a == "--input") {
            if (!value(o.input)) return fail("--input needs a file name");
        } else if (a == "--record") {
            if (!value(o.record)) return fail("--record needs a file name");
        } else if (a == "--export-sounds") {
            if (!value(o.export_sounds)) return fail("--export-sounds needs a folder");
        } else if (a == "--track-map") {
            if (!value(o.track_map)) return fail("--track-map needs a track file");
        } else if (a == "--seed") {
            if (!value(v) || !parse_int(v, n, 0)) return fail("--seed needs a whole number >= 0");
            o.seed = static_cast<std::uint64_t>(n);
            // Kept beside the value because 0 is a valid seed. App draws a random seed, and a
            // replay takes its recorded one, only while this is false.
            o.has_seed = true;
        } else if (a == "--steps") {
            if (!value(v) || !parse_int(v, n, 0)) return fail("--steps needs a whole number >= 0");
            // Zero is a valid count; a negative value stands for no count given, which the
            // --screenshot check below and App rely on.
            o.steps = n;
        } else if (a == "--max-steps") {
            if (!value(v) || !parse_int(v, n, 1)) return fail("--max-steps needs a whole number >= 1");
            o.max_steps = n;
        } else if (a == "--max-attempts") {
            if (!value(v) || !parse_int(v, n, 1) || n > 1000) return fail("--max-attempts needs a whole number 1..1000");
            o.max_attempts = static_cast<int>(n);
            attempts_given = true;
        } else if (a == "--plot") {
            if (!value(o.plot)) return fail("--plot needs a file name");
        } else if (a == "--window") {
            if (!value(v) || !parse_size(v, o.window_width, o.window_height))
                return fail("--window needs a size like 1280x720");
        } else {
            // Stray words end up here too, so "scene3" without "--scene" before it is reported as
            // an unknown option.
            return fail("unknown option " + a);
        }
    }
    if (!o.screenshot.empty() && o.steps < 0) return fail("--screenshot needs --steps");
    if (o.confirm && !o.simulate) return fail("--confirm needs --simulate");
    if (o.simulate && o.simulate_career) return fail("--simulate and --simulate-career do not go together");
    // The plot file serves two modes, so either one satisfies this check. The next one works the
    // other way round: a track map has nowhere to go without a plot file.
    if (!o.plot.empty() && !o.simulate_career && o.track_map.empty())
        return fail("--plot needs --simulate-career or --track-map");
    if (!o.track_map.empty() && o.plot.empty()) return fail("--track-map needs --plot FILE for the picture");
    if (attempts_given && !o.simulate_career) return fail("--max-attempts needs --simulate-career");
    // Has to come before the --record check, so that "--simulate --record run.json" is refused
    // even though --headless was not typed.
    if (o.simulate || o.simulate_career) o.headless = true;
    if (!o.record.empty() && o.headless) return fail("--record needs a window: leave out --headless and --simulate");
    return ParseResult{o, ""};
}

}  // namespace sl
