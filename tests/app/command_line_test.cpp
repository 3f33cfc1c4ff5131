/*
 * Checks how the command line becomes options or an error, and that version, usage and manual
 * agree with it. A parse has three outcomes here: options, no options with a reason, or, for help,
 * no options and no reason. The manual test takes its list of options from the usage text, so an
 * option added there must also reach the manual page.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "platform/app/command_line.hpp"

using namespace sl;

TEST(CommandLine, ReadsEveryOption) {
    const auto r = parse_command_line({"--headless", "--verbose", "--data-dir", "/tmp/x", "--seed", "7", "--scene", "scene3",
                                       "--steps", "900", "--window", "1280x720", "--screenshot", "a.png"});
    ASSERT_TRUE(r.options) << r.error;
    const AppOptions& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.data_dir, "/tmp/x");
    EXPECT_TRUE(o.has_seed);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.scene, "scene3");
    EXPECT_EQ(o.steps, 900);
    EXPECT_EQ(o.window_width, 1280);
    EXPECT_EQ(o.window_height, 720);
    EXPECT_EQ(o.screenshot, "a.png");
    // Simulating implies headless without being told, while confirm stays off unless it is given.
    EXPECT_TRUE(parse_command_line({"--simulate"}).options->headless);
    EXPECT_FALSE(parse_command_line({"--simulate"}).options->confirm);
    EXPECT_TRUE(parse_command_line({"--simulate", "--confirm"}).options->confirm);
    const auto career = parse_command_line({"--simulate-career", "--max-attempts", "3", "--plot", "m.png"});
    EXPECT_TRUE(career.options->headless);
    EXPECT_EQ(career.options->max_attempts, 3);
    EXPECT_EQ(career.options->plot, "m.png");
    // These two are given together because each is refused when it stands alone, as the list of
    // bad input below shows.
    const auto map = parse_command_line({"--track-map", "t.json", "--plot", "t.png"});
    ASSERT_TRUE(map.options) << map.error;
    EXPECT_EQ(map.options->track_map, "t.json");
    EXPECT_EQ(map.options->plot, "t.png");
    const auto io = parse_command_line({"--input", "in.json", "--record", "out.json"});
    ASSERT_TRUE(io.options) << io.error;
    EXPECT_EQ(io.options->input, "in.json");
    EXPECT_EQ(io.options->record, "out.json");
}

TEST(CommandLine, RejectsBadInputWithAReason) {
    // The cases cover missing values, text that is no number or only starts as one (12abc), sizes
    // and limits of 0, an option name where a value belongs, options given without the one they
    // need, and pairs that exclude each other.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},          {"--seed"},          {"--seed", "-1"},      {"--seed", "12abc"},
        {"--steps", "x"},     {"--window", "big"}, {"--window", "0x720"}, {"--window", "1280x"},
        {"--data-dir"},       {"--scene", "--headless"}, {"--screenshot", "a.png"}, {"--max-steps", "0"},
        {"--confirm"},        {"--input"},         {"--record"},          {"--record", "r.json", "--headless"},
        {"--simulate", "--record", "r.json"},
        {"--plot", "m.png"},  {"--max-attempts", "3"}, {"--simulate-career", "--max-attempts", "0"},
        {"--simulate-career", "--simulate"}, {"--track-map", "t.json"}, {"--track-map"},
    };
    // Both halves are checked, so a refusal without an explanation fails as well.
    for (const auto& args : bad) {
        const auto r = parse_command_line(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
    // The empty error is what tells a request for help apart from a mistake.
    EXPECT_FALSE(parse_command_line({"--help"}).options);
    EXPECT_TRUE(parse_command_line({"--help"}).error.empty());
}

TEST(CommandLine, PrintsTheVersion) {
    const auto r = parse_command_line({"--version"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->version);
    // regex_match needs the whole text to fit, so anything after the third number fails.
    EXPECT_TRUE(std::regex_match(version_text(), std::regex(R"(scrapline [0-9]+\.[0-9]+\.[0-9]+)"))) << version_text();
    EXPECT_NE(usage_text().find("--version"), std::string::npos);
}

// The manual lists every option the program offers.
TEST(CommandLine, TheManualPageNamesEveryOption) {
    std::ifstream in(std::string(SL_SOURCE_DIR) + "/packaging/scrapline.6.in");
    ASSERT_TRUE(in);
    std::stringstream page;
    page << in.rdbuf();
    // Manual page source writes a hyphen as \-, which would hide the option names from the search.
    const std::string manual = std::regex_replace(page.str(), std::regex(R"(\\-)"), "-");
    const std::string usage = usage_text();
    const std::regex option(R"(--[a-z][a-z-]*)");
    int count = 0;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option); it != std::sregex_iterator(); ++it) {
        const std::string name = it->str();
        // The character after the name must not continue it; otherwise an entry for
        // --simulate-career would also pass for --simulate.
        EXPECT_TRUE(std::regex_search(manual, std::regex(name + "([^a-z-]|$)"))) << name << " is not in the manual";
        ++count;
    }
    // Guards against a usage text in which the pattern finds nothing, where the loop would pass
    // without checking anything.
    EXPECT_GT(count, 10);
}
