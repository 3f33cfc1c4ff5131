#pragma once
#include <array>
#include <string>

namespace sl {

// One event of the career as the event list shows it.
struct event_entry {
    const char* title_eng;
    const char* sender_eng;  // "" for the first event, whose letter has none
    const char* title_chi;
    const char* sender_chi;
    int car_class;  // class rank 0..4 (F..A) shown; -1 shows "NO"
    int prize;      // dollars shown; 0 shows "NO"
    int laps;
    int rivals;
    bool weapons;
    int entry;  // the class rank a car needs to start it; -1 = no car needed
};

// The 25 events, their display texts and the value columns of the info panel.
class event_catalogue {
public:
    static constexpr int event_count = 25;
    static constexpr int last_event = event_count - 1;

    static const std::array<event_entry, event_count>& events();
    // The entry for e, which must be 0..last_event.
    static const event_entry& event(int e);

    // "F", "D", "C", "B", "A" for ranks 0..4.
    static const char* class_letter(int rank);

    // The parameter row of event e: condition, prize, laps, rivals and
    // weapons, one a line, in the layout of the value column.
    static std::string parameter_row_eng(int e);
    static std::string parameter_row_chi(int e);

    // The label column beside the values.
    static const char* labels_eng();
    static const char* labels_chi();

    // The value column: the row, then the best time, "\n  " and the score.
    static std::string value_column(const std::string& row, const std::string& time, const std::string& score);

    // The profile keys of an event's records.
    static std::string time_key(int e) { return "time_for_event" + std::to_string(e); }
    static std::string score_key(int e) { return "score_for_event" + std::to_string(e); }
    // The record text a never-finished event keeps.
    static constexpr const char* nothing = "NOTHING";
};

}  // namespace sl
