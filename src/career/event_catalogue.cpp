/*
 * Holds the fixed list of events and turns an entry into text for a two-column display. The label
 * functions give the left column; a parameter row, completed by value_column() with time and
 * score, gives the right one. The columns match only through their line breaks, so a line added to
 * one must be added at the same place in the other, in both languages. Entries are found by
 * position, counted from 0, so index 5 is "Event 6" and reordering them changes what an index
 * means.
 */
#include "career/event_catalogue.hpp"

#include <algorithm>

#include "foundation/money_text.hpp"

namespace sl {
namespace {
// clang-format off
const std::array<event_entry, event_catalogue::event_count> table{{
    {"Event 1 - Memories.", "", "事件 1 - 过去的记忆.", "", -1, 0, 3, 5, true, -1},
    {"Event 2 - Retrieval.", "Message from Jason:", "事件 2 - 检查.", "来自杰森的消息:", 0, 600, 2, 1, true, 0},
    {"Event 3 - Challenge from Thomas.", "Message from Jason:", "事件 3 - 托马斯的挑战.", "来自杰森的消息:", 0, 600, 1, 2, true, 0},
    {"Event 4 - Frank invites.", "Message from Frank:", "事件 4 - 弗兰克的邀请.", "来自弗兰克的消息:", 0, 1000, 3, 5, true, 0},
    {"Event 5 - Burning sun.", "Message from Jason:", "事件 5 - 燃烧的太阳.", "来自杰森的消息:", 0, 1500, 3, 3, true, 0},
    {"Event 6 - Hell Construction.", "Message from Graver:", "事件 6 - 地狱之战.", "紧急消息:", 1, 2000, 3, 2, true, 1},
    {"Event 7 - One against all.", "Message from Jason:", "事件 7 - 一战成名.", "来自杰森的消息:", 1, 2000, 1, 5, true, 1},
    {"Event 8 - Test of Absorber.", "Message from Fred:", "事件 8 - 悬架系统的考验.", "来自弗雷德的消息:", 1, 2000, 2, 5, false, 1},
    {"Event 9 - Frank's New Gun.", "Message from Frank:", "事件 9 - 弗兰克的新枪.", "来自弗兰克的消息:", 1, 3000, 3, 5, true, 1},
    {"Event 10 - Mr. Fego is angry.", "Message from Jason:", "事件 10 - BOSS很生气.", "来自杰森的消息:", 1, 3000, 3, 5, true, 1},
    {"Event 11 - Challenge from Samuel.", "Message from Samuel:", "事件 11 - 萨姆的挑战.", "来自萨姆的消息:", 1, 3500, 4, 1, true, 1},
    {"Event 12 - Laser party.", "Message from Graver:", "事件 12 - 激光聚会.", "紧急消息:", 2, 3500, 5, 2, true, 2},
    {"Event 13 - Big Race.", "Message from Frank:", "事件 13 - 大比赛.", "来自弗兰克的消息:", 2, 3500, 3, 5, true, 2},
    {"Event 14 - Gary was not impressed.", "Message from Gary:", "事件 14 - 加里没有印象.", "来自加里的消息:", 2, 2500, 1, 1, false, 2},
    {"Event 15 - Todd and Gary.", "Message from Gary:", "事件 15 - 托德和加里.", "来自加里的消息:", 2, 3500, 3, 2, true, 2},
    {"Event 16 - Todd seeks revenge.", "Message from Todd:", "事件 16 - 来自托德的报复.", "来自托德的消息:", 2, 3500, 4, 1, true, 2},
    {"Event 17 - Serious Guy\u2019s", "Message from Jason:", "事件 17 - 麻烦的家伙.", "来自杰森的消息:", 2, 4000, 4, 5, true, 2},
    {"Event 18 - The hunter's club", "Message from Hank:", "事件 18 - 猎人俱乐部.", "来自汉克的消息:", 2, 4500, 2, 5, true, 2},
    {"Event 19 - Rich man JoJo.", "Message from JoJo:", "事件 19 - 有钱人乔乔.", "来自乔乔的消息:", 2, 4500, 2, 1, true, 2},
    {"Event 20 - 8 Laps of Hell.", "Message from Jason:", "事件 20 - 8圈的地狱之战.", "来自杰森的消息:", 3, 5000, 8, 5, true, 3},
    {"Event 21 - Mr.Fego is waiting for you.", "Message from Mr.Fego:", "事件 21 - 福葛正等着你.", "来自福葛的消息:", 3, 5000, 4, 1, true, 3},
    {"Event 22 - Elite on the beach.", "Message from Mr.Fego:", "事件 22 - 沙滩上的精英.", "来自福葛的消息:", 3, 5000, 3, 1, true, 0},
    {"Event 23 - Best of the best.", "Message from Mr.Fego:", "事件 23 - 做最好的最好.", "来自福葛的消息:", 3, 6000, 5, 5, true, 0},
    {"Event 24 - Mystery driver.", "Message from Mr.Fego:", "事件 24 - 神秘的司机.", "来自福葛的消息:", 3, 6000, 4, 1, true, 0},
    {"Event 25 - Great Race.", "Message from Mr.Fego:", "事件 25 - 伟大的比赛.", "来自福葛的消息:", 3, 6000, 6, 5, true, 0},
}};
// clang-format on

// The layout both sets share: each value on its own line after two blanks,
// the prize followed by two blanks.
std::string row(const std::string& condition, const std::string& prize, const std::string& laps, int rivals,
                const char* weapons) {
    // The text ends with a fresh indented line, left open for the best time that value_column()
    // appends.
    return "\n\n  " + condition + "\n  " + prize + "  \n  " + laps + "\n  " + std::to_string(rivals) + "\n  " +
           weapons + "\n  ";
}
}  // namespace

// Hands out the table itself, not a copy; it is constant and lives as long as the program.
const std::array<event_entry, event_catalogue::event_count>& event_catalogue::events() { return table; }

const event_entry& event_catalogue::event(int e) {
    // An index outside the table is pulled to the nearest end, so -1 gives the first event rather
    // than an error. A caller for whom -1 means no selection must test for it before calling.
    return table[static_cast<std::size_t>(std::clamp(e, 0, last_event))];
}

// Rank 0 is "F" and rank 4 is "A"; any other rank gives an empty text, not null, so the result can
// be joined to a string directly.
const char* event_catalogue::class_letter(int rank) {
    static const char* const letters[] = {"F", "D", "C", "B", "A"};
    return rank >= 0 && rank <= 4 ? letters[rank] : "";
}

std::string event_catalogue::parameter_row_eng(int e) {
    const event_entry& ev = event(e);
    // A negative class means no condition and is tested first, since class_letter() would leave
    // the text after the colon empty. Index 0 gives "NO" for both condition and prize, then "3
    // LAPS"; index 1 gives "CLASS OF CAR: F" and "2 LAPS".
    const std::string condition = ev.car_class < 0 ? "NO" : std::string("CLASS OF CAR: ") + class_letter(ev.car_class);
    const std::string prize = ev.prize <= 0 ? "NO" : convert_to_money(ev.prize);
    return row(condition, prize, std::to_string(ev.laps) + " LAPS", ev.rivals, ev.weapons ? "ALLOWED" : "BANNED");
}

std::string event_catalogue::parameter_row_chi(int e) {
    const event_entry& ev = event(e);
    // Here the letter comes before the words, and the prize below is plain digits with "$" instead
    // of the convert_to_money() form, so 600 reads "600$".
    const std::string condition = ev.car_class < 0 ? "没有" : std::string(class_letter(ev.car_class)) + "级赛车";
    const std::string prize = ev.prize <= 0 ? "没有" : std::to_string(ev.prize) + "$";
    return row(condition, prize, std::to_string(ev.laps) + " 圈", ev.rivals, ev.weapons ? "允许" : "禁止");
}

const char* event_catalogue::labels_eng() {
    // Seven labels in the order of the values: five filled by row(), the last two by
    // value_column(). The two leading line breaks and the blanks after the prize repeat those in
    // row().
    return "\n\n  CONDITION:\n  PRIZE:  \n  TYPE:\n  RIVALS:\n  WEAPON:\n  BEST TIME:\n  SCORE:";
}

const char* event_catalogue::labels_chi() { return "\n\n  条件:\n  奖励:  \n  类型:\n  竞争对手:\n  武器:\n  最佳时间:\n  分数:"; }

std::string event_catalogue::value_column(const std::string& row, const std::string& time, const std::string& score) {
    // The parameter row hides the helper function of that name here. The time goes straight onto
    // the open last line, and the score gets a new line with the same two-blank indent.
    return row + time + "\n  " + score;
}

}  // namespace sl
