// Checks what `scrapline --simulate-career` printed and left in the profile,
// and makes the test profiles it starts from.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/variables_s.hpp"
#include "platform/store/profile_store.hpp"

namespace {
using nlohmann::json;

// Failed expectations are counted, not thrown, so one run can list several problems. The commands
// turn the count into the exit code.
int failures = 0;
void expect(bool ok, const std::string& what) {
    if (ok) return;
    std::cerr << "career check: " << what << "\n";
    ++failures;
}

// A file that cannot be opened gives an empty list, which the callers test before they use back().
// A malformed line makes json::parse() throw, and main() turns that into exit code 1.
std::vector<json> read_lines(const std::string& file) {
    std::ifstream in(file);
    std::vector<json> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(json::parse(line));
    return out;
}

// Every race line adds up, follows the one before it, and the summary agrees.
void check_races(const std::vector<json>& lines, const json& final) {
    // The last line is the summary, not a race. Lines must not be empty, or the unsigned
    // subtraction would wrap.
    const std::size_t races = lines.size() - 1;
    expect(final.at("races") == races, "the summary counts " + final.at("races").dump() + " races of " +
                                               std::to_string(races));
    int wins = 0;
    for (std::size_t k = 0; k < races; ++k) {
        const json& l = lines[k];
        const std::string at = "race " + std::to_string(k + 1) + ": ";
        // With 5000 before, a car for 2000, a sale of 900, upgrades for 300, a prize of 600 and no
        // bonus, 4200 must remain. The cast below drops any fraction, so 4200.75 also stands for
        // 4200.
        const double expected = l.at("money_before").get<double>() - l.at("car_price").get<double>() +
                                l.at("sale").get<double>() - l.at("upgrades_spent").get<double>() +
                                l.at("prize").get<double>() + l.at("bonus").get<double>();
        expect(l.at("money_after").get<double>() == static_cast<double>(static_cast<long long>(expected)),
               at + "money_after does not add up");
        // The car has to be payable from money_before alone; the sale of the old one does not help
        // to buy it.
        expect(l.at("money_after").get<int>() >= 0 && l.at("money_before").get<int>() >= l.at("car_price").get<int>(),
               at + "money below 0");
        if (k > 0)
            expect(l.at("money_before") == lines[k - 1].at("money_after"), at + "money_before is not the last money_after");
        expect(l.at("race") == k + 1, at + "numbered " + l.at("race").dump());
        // Only first place is a win; the losses below are all the other races.
        if (l.at("place") == 1) ++wins;
    }
    expect(final.at("wins") == wins, "the summary counts other wins");
    expect(final.at("losses") == static_cast<int>(races) - wins, "the summary counts other losses");
    // A stuck career may have no race at all, and then there is no last line to compare with.
    if (races > 0) expect(final.at("money_final") == lines[races - 1].at("money_after"), "money_final is not the last money");
}

// At least 26 lines means 25 events, each run once or more, and the summary. The events count from
// 0 to 24, so event_open 25 stands one past the last.
int completed(const std::string& out_file, const std::string& profile_file) {
    const std::vector<json> lines = read_lines(out_file);
    expect(lines.size() >= 26, "fewer than 26 lines");
    if (lines.empty()) return 1;
    const json& final = lines.back();
    check_races(lines, final);
    expect(final.at("completed") == true && final.at("game_completed") == 1 && final.at("event_open") == 25,
           "the career is not completed: " + final.dump());
    expect(lines[lines.size() - 2].at("event") == 24 && lines[lines.size() - 2].at("place") == 1,
           "the last race is no win of event 24");
    expect(final.at("min_spare").at("car").is_string(), "no min_spare");
    const sl::ProfileStore store(profile_file, sl::ProfileStore::Access::read);
    expect(store.get_int("game_completed") == 1 && store.get_int("event_open") == 25, "the profile is not completed");
    // The profile keeps its own win and loss counters, so this compares two separate tallies of
    // the same races.
    expect(store.get_int("gc_win") + store.get_int("gc_lose") == final.at("races").get<int>(),
           "gc_win + gc_lose is not the number of races");
    expect(store.get_int("money") == final.at("money_final").get<int>(), "the profile's money is not money_final");
    return failures == 0 ? 0 : 1;
}

// First-launch values, then $1,000, car F and event 5 open.
int make_stuck_profile(const std::string& profile_file) {
    // Event 5 needs class rank 1 and car 0 falls short of it, so the career can go on only by
    // buying a car, which $1,000 does not cover.
    sl::ProfileStore store(profile_file);
    sl::variables_s::write_first_launch_values(store);
    store.begin_batch();
    store.set_int("money", 1000);
    store.set_int("car_number", 0);
    store.set_int("pre_car_number", 0);
    store.set_int("event_open", 5);
    store.commit_batch();
    return 0;
}

// The only line allowed is the summary, so check_races() runs here with zero races.
int stuck(const std::string& out_file) {
    const std::vector<json> lines = read_lines(out_file);
    expect(lines.size() == 1, "a race was run though the car cannot be bought");
    if (lines.empty()) return 1;
    const json& final = lines.back();
    check_races(lines, final);
    expect(final.at("completed") == false, "stuck but completed");
    // The defaults turn a missing "stuck" object or field into a failed expectation with a message
    // instead of an exception.
    const json& s = final.value("stuck", json::object());
    expect(s.value("event", -1) == 5 && s.value("car", "") == "D", "the summary names no event 5 and car D: " + final.dump());
    expect(s.value("shortfall", 0) == 4500, "the shortfall is not $4,500");
    return failures == 0 ? 0 : 1;
}
}  // namespace

// Exit code 0 means all expectations held, 1 a failed one or an exception, and 2 a wrong command
// line.
int main(int argc, char** argv) {
    const std::vector<std::string> a(argv + 1, argv + argc);
    try {
        if (a.size() == 3 && a[0] == "completed") return completed(a[1], a[2]);
        if (a.size() == 2 && a[0] == "stuck-profile") return make_stuck_profile(a[1]);
        if (a.size() == 2 && a[0] == "stuck") return stuck(a[1]);
    } catch (const std::exception& e) {
        std::cerr << "career check: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "usage: career_check completed LINES PROFILE | stuck-profile PROFILE | stuck LINES\n";
    return 2;
}
