/*
 * Pins the event catalogue's texts and numbers, then checks the letters that load_letters() joins
 * from a JSON file against that same catalogue. A loaded letter is one string per event and
 * language: title, blank line, sender line, message lines. The rule tests call letter_rules
 * directly, while the last test writes its own file and follows a fault from the JSON through the
 * log to the fallback text. Log's capture is shared by the whole process, so a test that reads it
 * clears it before its first load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "career/event_catalogue.hpp"
#include "career/story_letter.hpp"
#include "content/letters_file.hpp"
#include "platform/core/asset_path.hpp"
#include "platform/core/log.hpp"

namespace sl {
namespace {

struct RowCase {
    int event;
    const char* eng;
    const char* chi;
};

// Each row ends in a line break and two spaces because the event list appends the recorded time
// and score straight after it. The sets differ in more than words: event 19 reads "$5,000" in
// English and "5000$" in Chinese.
TEST(EventCatalogue, ParameterRowsAsStoredInBothSets) {
    const RowCase cases[] = {
        {0, "\n\n  NO\n  NO  \n  3 LAPS\n  5\n  ALLOWED\n  ", "\n\n  没有\n  没有  \n  3 圈\n  5\n  允许\n  "},
        {2, "\n\n  CLASS OF CAR: F\n  $600  \n  1 LAPS\n  2\n  ALLOWED\n  ",
         "\n\n  F级赛车\n  600$  \n  1 圈\n  2\n  允许\n  "},
        {19, "\n\n  CLASS OF CAR: B\n  $5,000  \n  8 LAPS\n  5\n  ALLOWED\n  ",
         "\n\n  B级赛车\n  5000$  \n  8 圈\n  5\n  允许\n  "},
        {7, "\n\n  CLASS OF CAR: D\n  $2,000  \n  2 LAPS\n  5\n  BANNED\n  ",
         "\n\n  D级赛车\n  2000$  \n  2 圈\n  5\n  禁止\n  "},
    };
    for (const RowCase& c : cases) {
        EXPECT_EQ(event_catalogue::parameter_row_eng(c.event), c.eng) << "event " << c.event;
        EXPECT_EQ(event_catalogue::parameter_row_chi(c.event), c.chi) << "event " << c.event;
    }
}

// Rank -1 lets a player without a car start event 0. The steps lie at events 5, 11 and 19: event
// 10 still takes rank 1, event 11 asks for rank 2.
TEST(EventCatalogue, EntryRanksFollowTheTable) {
    // event index -> the class rank a car needs
    const int expected[25] = {-1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 0, 0, 0, 0};
    for (int e = 0; e < 25; ++e) EXPECT_EQ(event_catalogue::event(e).entry, expected[e]) << "event " << e;
    // Events 21..24 show class B though any car may start them.
    EXPECT_EQ(event_catalogue::event(22).car_class, 3);
}

// The comparison is byte for byte: event 16 has the curly apostrophe and event 17 the plain one,
// so unifying them in the catalogue fails here.
TEST(EventCatalogue, TitlesKeepTheirPunctuation) {
    EXPECT_STREQ(event_catalogue::event(16).title_eng, "Event 17 - Serious Guy\u2019s");
    EXPECT_STREQ(event_catalogue::event(17).title_eng, "Event 18 - The hunter's club");
    EXPECT_STREQ(event_catalogue::event(0).sender_eng, "");
    EXPECT_STREQ(event_catalogue::event(5).sender_chi, "紧急消息:");
    EXPECT_STREQ(event_catalogue::event(11).sender_chi, "紧急消息:");
}

TEST(StoryLetters, ShippedLettersKeepTheRules) {
    Log::clear_capture();
    const event_letters letters = load_letters(asset_path("text/letters.json"));
    EXPECT_EQ(Log::error_count(), 0) << (Log::captured().empty() ? "" : Log::captured().front());
    for (int e = 0; e < 25; ++e) {
        const auto k = static_cast<std::size_t>(e);
        const event_entry& ev = event_catalogue::event(e);
        const std::string eng_head = std::string(ev.title_eng) + "\n\n" + (e == 0 ? "" : std::string(ev.sender_eng) + "\n");
        const std::string chi_head = std::string(ev.title_chi) + "\n\n" + (e == 0 ? "" : std::string(ev.sender_chi) + "\n");
        // rfind() with position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(letters.eng[k].rfind(eng_head, 0), 0u) << "event " << e;
        EXPECT_EQ(letters.chi[k].rfind(chi_head, 0), 0u) << "event " << e;
        // A message follows the head: at least four more lines.
        EXPECT_GE(std::count(letters.eng[k].begin(), letters.eng[k].end(), '\n'), e == 0 ? 5 : 6);
    }
}

// Neither bytes nor code points would do: "F级赛车！" is 13 bytes and 5 code points but 9 columns, 1
// for the F and 2 for each of the other four, the full-width mark included.
TEST(StoryLetters, ColumnsCountWideGlyphsTwice) {
    EXPECT_EQ(letter_rules::columns("Jason"), 5);
    EXPECT_EQ(letter_rules::columns("杰森"), 4);
    EXPECT_EQ(letter_rules::columns("F级赛车！"), 9);
}

struct FaultCase {
    const char* name;
    story_letter letter;
    bool chinese;
    const char* field;
};

// The letters are checked as event index 1, hence "Event 2" in the titles. Each case breaks one
// rule; the first lacks only the full stop of the title. Line numbers in a field name count from
// 0.
TEST(StoryLetters, RulesNameTheFieldBroken) {
    const std::vector<std::string> four{"a", "b", "c", "d"};
    const FaultCase cases[] = {
        {"title", {"Event 2 - Retrieval", "Message from Jason:", four}, false, "title"},
        {"sender", {"Event 2 - Retrieval.", "Message from Frank:", four}, false, "sender"},
        {"too few lines", {"Event 2 - Retrieval.", "Message from Jason:", {"a", "b", "c"}}, false, "lines"},
        {"too many lines",
         {"Event 2 - Retrieval.", "Message from Jason:", {"a", "b", "c", "d", "e", "f", "g", "h", "i"}},
         false,
         "lines"},
        {"long English line",
         {"Event 2 - Retrieval.", "Message from Jason:", {"a", std::string(45, 'x'), "c", "d"}},
         false,
         "lines[1]"},
        {"long Chinese line",
         {"事件 2 - 检查.", "来自杰森的消息:", {"一", "二", "三", "二十三个字二十三个字二十三个字二十三个字二十三"}},
         true,
         "lines[3]"},
        {"line feed inside", {"Event 2 - Retrieval.", "Message from Jason:", {"a\nb", "b", "c", "d"}}, false, "lines[0]"},
    };
    for (const FaultCase& c : cases) {
        const auto fault = letter_rules::check(c.letter, 1, c.chinese);
        // Has to be an ASSERT, as the next line dereferences the optional.
        ASSERT_TRUE(fault.has_value()) << c.name;
        EXPECT_EQ(fault->field, c.field) << c.name;
    }
    // The Chinese limit from the passing side: 22 glyphs take 44 columns and are accepted, while
    // the 23 glyphs above take 46.
    const story_letter fine{"事件 2 - 检查.", "来自杰森的消息:", {"二十二个字二十二个字二十二个字二十二个字二十", "b", "c", "d"}};
    EXPECT_FALSE(letter_rules::check(fine, 1, true).has_value());
}

TEST(StoryLetters, ABrokenLetterIsReportedAndShowsItsTitleOnly) {
    const auto dir = std::filesystem::temp_directory_path() / "sl_letters_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "letters.json").string();
    // Every English letter is the title and four lines; event 3's sender is wrong.
    nlohmann::json doc;
    for (int e = 0; e < 25; ++e) {
        const event_entry& ev = event_catalogue::event(e);
        nlohmann::json l{{"title", ev.title_eng}, {"lines", {"one", "two", "three", "four"}}};
        if (e > 0) l["sender"] = e == 3 ? "Message from Jason:" : ev.sender_eng;
        // doc["eng"] starts as null, and the first push_back() turns it into an array.
        doc["eng"].push_back(l);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // load_letters() opens the file.
    std::ofstream(path) << doc.dump();
    Log::clear_capture();
    const event_letters letters = load_letters(path);
    // One wrong sender costs event 3 its sender and message, while its neighbour keeps the whole
    // letter.
    EXPECT_EQ(letters.eng[3], "Event 4 - Frank invites.");
    EXPECT_EQ(letters.eng[4], "Event 5 - Burning sun.\n\nMessage from Jason:\none\ntwo\nthree\nfour");
    EXPECT_TRUE(Log::contains(path + ": eng[3].sender: expected \"Message from Frank:\""));
    // The Chinese set is missing: reported once, titles only.
    EXPECT_TRUE(Log::contains(path + ": chi: expected a list of 25 letters"));
    EXPECT_EQ(letters.chi[0], "事件 1 - 过去的记忆.");

    // Opening the stream again truncates the file. Text that does not parse still yields the
    // catalogue titles.
    std::ofstream(path) << "{ not json";
    const event_letters broken = load_letters(path);
    EXPECT_EQ(broken.eng[24], "Event 25 - Great Race.");
    EXPECT_TRUE(Log::contains(path + ": not a letters file"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sl
