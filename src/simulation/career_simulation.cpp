/*
 * Plays a whole career through the game's own screens and reports it as JSON lines. run() opens
 * the event list and calls play_event() until that returns an exit code; play_event() buys a car,
 * then upgrades, then runs the race and records it. The policy decides, the driver presses the
 * buttons, and the profile is read back to see what really happened. Each of these steps starts
 * from the event list and must lead back to it, because the next one looks for its buttons there.
 * Every end of the run after its start goes through stop(), which writes the summary.
 */
#include "simulation/career_simulation.hpp"

#include <unistd.h>

#include <chrono>
#include <climits>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "career/arrow_down_s.hpp"
#include "career/arrow_up_s.hpp"
#include "career/button_start_s.hpp"
#include "career/event_catalogue.hpp"
#include "career/event_line_s.hpp"
#include "content/economy_file.hpp"
#include "content/race_scripts.hpp"
#include "hud/finish_gui_s.hpp"
#include "menus/button_play_s.hpp"
#include "platform/app/command_line.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/store/profile_store.hpp"
#include "race/controller_s.hpp"
#include "shop/Button_to_buy.hpp"
#include "shop/button_garage_s.hpp"
#include "shop/button_shop_s.hpp"
#include "shop/shop_camera_s.hpp"
#include "shop/upgrade_item.hpp"
#include "simulation/career_driver.hpp"
#include "simulation/career_plot.hpp"
#include "simulation/career_record.hpp"

namespace sl {
namespace {
// The codes must not be negative: play_event() and race() return -1 for "go on".
enum exit_code { completed = 0, failed = 1, out_of_steps = 3, stuck = 4, money_broken = 5 };

const char* const missions = "scene_missions";
const char* const final_scene = "scene_final";
// The profile keys of the upgrades, in the policy's order.
const std::array<const char*, career_policy::upgrade_count> level_keys{
        "lvl_engine", "lvl_tire", "lvl_armor", "lvl_hydra", "lvl_weapon", "lvl_nitro"};

std::vector<int> entry_ranks() {
    std::vector<int> out;
    for (const event_entry& e : event_catalogue::events()) out.push_back(e.entry);
    return out;
}

// The index here is the one next_upgrade() returns, so level_keys must keep the policy's upgrade
// order.
career_policy::levels read_levels() {
    career_policy::levels out{};
    for (std::size_t k = 0; k < level_keys.size(); ++k) out[k] = profile().get_int(level_keys[k]);
    return out;
}

int money() { return profile().get_int("money"); }

// The career from the main menu to the final scene, or to where it sticks.
class career_run {
public:
    // `options` and `out` are kept as references and must outlive the run. The policy gets its own
    // copy of the prices.
    career_run(Engine& engine, const AppOptions& options, std::ostream& out, const economy& prices)
        : drive_(engine), options_(options), out_(out),
          policy_(entry_ranks(), prices.car_prices, prices.prices_int), seed_(options.seed) {}

    int run();

private:
    int play_event(int event);
    bool buy_car(int car);
    bool buy_upgrades(career_race& line);
    bool select_event(int event);
    int race(career_race& line);
    bool back_to_missions();
    int fail(const std::string& why);
    int stop(int code, nlohmann::json extra = nlohmann::json::object());
    void progress(int event, int attempt) const;

    career_driver drive_;
    const AppOptions& options_;
    std::ostream& out_;
    career_policy policy_;
    std::uint64_t seed_;
    std::vector<career_race> lines_;
    int wins_ = 0, losses_ = 0, attempt_ = 0, attempt_event_ = -1;
    // The smallest amount left after paying for a required car, before the old car's sale is
    // added. `event` stays -1 until such a purchase, and the summary then says null.
    struct spare {
        int event = -1, car = -1, money = INT_MAX;
    } min_spare_;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    const bool terminal_ = isatty(STDERR_FILENO) == 1;
};

// Writes the reason to the log and into the summary, so a reader of the output alone sees it too.
int career_run::fail(const std::string& why) {
    Log::error("--simulate-career: " + why);
    return stop(failed, {{"error", why}});
}

double seconds_since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Ends the run with one summary line after the race lines and hands `code` back for the caller to
// return. Keys in `extra` are added to the summary and would replace those of the same name. A
// plot that cannot be drawn is logged but leaves the exit code as it is.
int career_run::stop(int code, nlohmann::json extra) {
    // Closes the progress line, which is rewritten in place and has no line end of its own.
    if (terminal_) std::cerr << "\n";
    ProfileStore& p = profile();
    nlohmann::json out{
        {"completed", code == completed},
        {"races", static_cast<int>(lines_.size())},
        {"wins", wins_},
        {"losses", losses_},
        {"money_final", money()},
        {"min_spare",
         min_spare_.event < 0 ? nlohmann::json(nullptr)
                              : nlohmann::json{{"event", min_spare_.event},
                                               {"car", car_letter(min_spare_.car)},
                                               {"spare", min_spare_.money}}},
        {"game_completed", p.get_int("game_completed")},
        {"event_open", p.get_int("event_open")},
        {"wall_s", seconds_since(started_)},
    };
    out.update(extra);
    out_ << out.dump() << "\n" << std::flush;
    if (!options_.plot.empty() && !draw_career_plot(lines_, options_.seed, options_.plot))
        Log::error("--simulate-career: could not draw " + options_.plot);
    return code;
}

void career_run::progress(int event, int attempt) const {
    const std::string text = "career: event " + std::to_string(event) + " attempt " + std::to_string(attempt) +
                             " money " + std::to_string(money()) + " car " +
                             car_letter(profile().get_int("car_number")) + " " +
                             std::to_string(static_cast<int>(seconds_since(started_))) + " s";
    // On a terminal "\r" goes back to the line's start and "\033[K" clears what a longer text left
    // behind. Otherwise each attempt gets its own log line.
    if (terminal_)
        std::cerr << "\r" << text << "\033[K" << std::flush;
    else
        Log::info(text);
}

int career_run::run() {
    // Set before any race starts, since the driver itself sends no steering input during one.
    set_race_autopilot(true);
    if (!drive_.engine().load_scene_now("scene_base")) return fail("the main menu does not load");
    // The condition never holds, so this simply runs 8 frames for the menu to set itself up.
    drive_.frames_until([] { return false; }, 8);
    const button_play_s* play = drive_.find<button_play_s>();
    if (!play || !drive_.click(*play) || !drive_.reach_scene(missions)) return fail("PLAY did not open the event list");
    while (true) {
        // Open dialogs are answered before anything else, as the next step needs the list's
        // buttons to take clicks.
        if (!drive_.answer_dialogs()) return fail("a dialog of the event list stays open");
        const int open = profile().get_int("event_open");
        if (open > event_catalogue::last_event) return stop(completed);  // a profile that is through already
        const int code = play_event(policy_.event_to_race(open));
        if (code >= 0) return code;
    }
}

// One race of `event` and what comes before it; -1 to go on, else the exit code.
int career_run::play_event(int event) {
    // Attempts are counted per event: losing event 3 twice and then racing it again makes attempt
    // 3, while moving on to event 4 starts again at 1.
    if (event != attempt_event_) {
        attempt_event_ = event;
        attempt_ = 0;
    }
    ++attempt_;
    progress(event, attempt_);
    career_race line;
    line.race = static_cast<int>(lines_.size()) + 1;
    line.event = event;
    line.attempt = attempt_;
    // Taken before the purchases, since money_adds_up() later starts from this amount and applies
    // them one by one.
    line.money_before = money();
    const int owned = profile().get_int("car_number");
    const int car = policy_.car_to_buy(owned, event, line.money_before);
    if (car >= 0) {
        const int price = policy_.car_price(car);
        // For a required car this ends the career: a price of 5000 with 4200 in hand is reported
        // as a shortfall of 800. For a car of the policy's own choice the money was already
        // checked, so ending up here is an error.
        if (line.money_before < price) {
            if (!policy_.required(owned, event)) return fail("the policy chose a car it cannot pay");
            return stop(stuck, {{"stuck",
                                 {{"event", event},
                                  {"car", car_letter(car)},
                                  {"price", price},
                                  {"money", line.money_before},
                                  {"shortfall", price - line.money_before}}}});
        }
        const int before_sale = line.money_before - price;
        if (!buy_car(car)) return fail("the shop did not sell car " + car_letter(car));
        line.car_bought = car;
        line.car_price = price;
        line.required_car = policy_.required(owned, event);
        // The sale is whatever the money gained beyond the price. With 5000 in hand and a price of
        // 3000, before_sale is 2000; if the profile then says 2600, the old car brought 600. This
        // works because buy_car() returns only after the event list has sold it.
        line.sale = money() - before_sale;
        if (line.required_car && before_sale < min_spare_.money) min_spare_ = {event, car, before_sale};
    }
    // Upgrades come after the car, because both the level price and the reserve depend on the car
    // now owned.
    if (!buy_upgrades(line)) return fail("the garage did not sell the upgrades");
    const int raced = race(line);
    // A race that did not run to its end leaves no line in the output and does not count in the
    // summary.
    if (raced >= 0) return raced;
    lines_.push_back(line);
    out_ << line.json() << "\n" << std::flush;
    // Checked after the line is written, so the amounts that disagree can be read in the output.
    if (!line.money_adds_up()) {
        Log::error("--simulate-career: race " + std::to_string(line.race) + ": the money does not add up");
        return stop(money_broken, {{"money_check_failed", line.race}});
    }
    if (line.won()) {
        ++wins_;
        if (event == event_catalogue::last_event) {
            // Three signs must agree on the end of the career: the scene shown, the completed flag
            // and the open event, which then stands one past the last.
            const bool done = drive_.scene().name() == final_scene && profile().get_int("game_completed") == 1 &&
                              profile().get_int("event_open") == event_catalogue::event_count;
            return done ? stop(completed) : fail("the last event was won but the career is not completed");
        }
        return -1;
    }
    ++losses_;
    // With max_attempts at 3, the third loss of the same event ends the run as stuck.
    if (attempt_ >= options_.max_attempts)
        return stop(stuck, {{"stuck", {{"event", event}, {"car", car_letter(line.car)}, {"attempts", attempt_}}}});
    return -1;
}

// Buys `car` in the shop and comes back to the event list. Success is judged by the car number in
// the profile, not by the clicks having worked.
bool career_run::buy_car(int car) {
    const button_shop_s* shop = drive_.find<button_shop_s>();
    if (!shop || !drive_.click(*shop) || !drive_.reach_scene("scene_shop")) return false;
    const shop_camera_s* camera = drive_.find<shop_camera_s>();
    if (!camera) return false;
    // One key tap moves the choice by a step and curr_car is read again each time. The bound of
    // car_count taps ends the loop when the choice does not move.
    for (int k = 0; k < shop_camera_s::car_count && camera->curr_car != car; ++k)
        drive_.tap(camera->curr_car < car ? Key::Right : Key::Left);
    const Button_to_buy* buy = drive_.find<Button_to_buy>();
    if (camera->curr_car != car || !buy || !drive_.click(*buy)) return false;
    // Gives the shop a frame to open its question before the dialogs are answered.
    drive_.frame();
    if (!drive_.answer_dialogs()) return false;
    if (profile().get_int("car_number") != car) return false;
    drive_.tap(Key::Escape);
    // The event list sells the old car at its opening and says so.
    return drive_.reach_scene(missions) && drive_.answer_dialogs();
}

// Buys levels one at a time until the policy says stop, adding their prices to `line`. False means
// a click or a purchase failed.
bool career_run::buy_upgrades(career_race& line) {
    const int car = profile().get_int("car_number");
    const int reserve = policy_.reserve(car, line.event);
    // With nothing to buy, the garage is not visited at all and the run stays in the event list.
    if (policy_.next_upgrade(car, read_levels(), money(), reserve) < 0) return true;
    const button_garage_s* garage = drive_.find<button_garage_s>();
    if (!garage || !drive_.click(*garage) || !drive_.reach_scene("scene_garage")) {
        Log::error("--simulate-career: the garage button did not open the garage");
        return false;
    }
    // Asked anew after each purchase, as levels and money have changed. With 1000 in hand, a level
    // price of 200 and a reserve of 500, two levels are bought: 1000 to 800 to 600, and a third
    // would leave 400.
    for (int next = policy_.next_upgrade(car, read_levels(), money(), reserve); next >= 0;
         next = policy_.next_upgrade(car, read_levels(), money(), reserve)) {
        const upgrade_item* item = nullptr;
        // Items are matched by the text of their profile key, not by their order in the scene.
        for (const upgrade_item* i : drive_.scene().find_all<upgrade_item>())
            if (std::string(i->kind().level_key) == level_keys[static_cast<std::size_t>(next)]) item = i;
        // Read before the click, so that `bought` can tell this purchase by a rise of exactly one.
        const int level = profile().get_int(level_keys[static_cast<std::size_t>(next)]);
        const std::string what = std::string("--simulate-career: the garage's ") + level_keys[static_cast<std::size_t>(next)];
        if (!item || !drive_.click(*item)) {
            Log::error(what + " item took no click");
            return false;
        }
        drive_.frame();
        const auto bought = [&] { return profile().get_int(level_keys[static_cast<std::size_t>(next)]) == level + 1; };
        // The dialog may close before the profile changes, so the new level gets up to 10 more
        // frames to appear.
        if (!drive_.answer_dialogs(true) || !drive_.frames_until(bought, 10)) {
            Log::error(what + " level was not bought");
            return false;
        }
        // Books the policy's price, not the drop in money. If the garage charged something else,
        // money_adds_up() shows it after the race.
        line.upgrades_spent += policy_.level_price(car);
    }
    return back_to_missions();
}

bool career_run::back_to_missions() {
    // Escape leaves the garage; dialogs the event list opens are answered at once so that the race
    // can be chosen.
    drive_.tap(Key::Escape);
    return drive_.reach_scene(missions) && drive_.answer_dialogs();
}

// Clicks the row of `event`, scrolling the list until it shows. The number of events bounds the
// scrolling.
bool career_run::select_event(int event) {
    for (int k = 0; k < event_catalogue::event_count; ++k) {
        // `top` becomes the lowest event on screen. With rows 3 to 6 showing, event 1 needs the up
        // arrow and event 8 the down arrow. Without rows it keeps its start value, and the up
        // arrow is tried.
        int top = event_catalogue::event_count;
        for (const event_line_s* row : drive_.scene().find_all<event_line_s>()) {
            if (row->curr_event == event) return drive_.click(*row);
            top = std::min(top, row->curr_event);
        }
        const screen_button* arrow = nullptr;
        if (event < top)
            arrow = drive_.find<arrow_up_s>();
        else
            arrow = drive_.find<arrow_down_s>();
        if (!arrow || !drive_.click(*arrow)) return false;
        // One frame after the arrow's click, so the rows are looked up again in their new state.
        drive_.frame();
    }
    return false;
}

// Runs the event from the list to the results and back; -1 on the way back
// to the list (or the final scene), else the exit code.
int career_run::race(career_race& line) {
    // Each race gets the next seed: a run started with 7 uses 7, 8, 9 and so on, also when an
    // event is repeated.
    line.seed = seed_++;
    if (!select_event(line.event)) return fail("event " + std::to_string(line.event) + " is not in the list");
    const button_start_s* start = drive_.find<button_start_s>();
    // Seeded just before the start click, so the visits to shop and garage do not decide where the
    // race's random sequence begins.
    Random::seed(line.seed);
    if (!start || !drive_.click(*start)) return fail("the start button took no click");
    const std::string scene = "scene" + std::to_string(line.event);
    // Waits without reach_scene(), whose settling frames would run the race on before its
    // controller is looked up.
    if (!drive_.frames_until([&] { return drive_.scene().name() == scene; }, 60))
        return fail("the start button did not start event " + std::to_string(line.event));
    Object* holder = drive_.scene().find("controller");
    const controller_s* controller = holder ? holder->get<controller_s>() : nullptr;
    if (!controller) return fail(scene + " has no race controller");
    // max_steps bounds this wait and, counted afresh, the one for the results screen below.
    if (!drive_.frames_until([&] { return controller->one_finish == 1; }, options_.max_steps)) {
        Log::error("--simulate-career: " + scene + ": no finish within " + std::to_string(options_.max_steps) +
                   " steps");
        return stop(out_of_steps, {{"out_of_steps", {{"event", line.event}, {"seed", line.seed}}}});
    }
    Object* results = controller->my_finish_gui.get();
    const finish_gui_s* screen = results ? results->get<finish_gui_s>() : nullptr;
    if (!screen || !drive_.frames_until([&] { return screen->takes_confirmation(); }, options_.max_steps))
        return fail(scene + ": the results screen took no confirmation");
    // Place, prize and bonus are read before Space is tapped, because the controller and the
    // results screen belong to the scene that this tap leaves.
    line.place = controller->player_place();
    // The prize is cut to whole dollars here, while the bonus keeps its fraction for the sum in
    // money_adds_up().
    line.prize = static_cast<int>(screen->need_prize_count);
    line.bonus = screen->need_bonus_count;
    drive_.tap(Key::Space);
    // Only a win in the last event leads to the final scene; a loss there goes back to the list
    // like the others.
    const std::string next = line.won() && line.event == event_catalogue::last_event ? final_scene : missions;
    if (!drive_.reach_scene(next)) return fail(scene + ": the results did not lead to " + next);
    // Read once the next scene has settled, when the results have been paid into the profile.
    line.money_after = money();
    line.car = profile().get_int("car_number");
    line.levels = read_levels();
    line.event_open = profile().get_int("event_open");
    return -1;
}
}  // namespace

// Without the price table the policy cannot decide anything, so the run ends here with `failed`
// and writes no summary line.
int run_career_simulation(Engine& engine, const AppOptions& options, std::ostream& out) {
    const std::optional<economy>& prices = shipped_economy();
    if (!prices) {
        Log::error("--simulate-career: the shop's prices could not be read");
        return failed;
    }
    return career_run(engine, options, out, *prices).run();
}

}  // namespace sl
