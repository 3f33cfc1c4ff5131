/*
 * Loads the story letters in two languages so that a bad file costs as little as possible. Every
 * letter first gets its event's title; each one that reads well and passes letter_rules then
 * replaces its title with the full text. Faults are logged at the level where they occur: the
 * file, one language's list or a single letter.
 */
#include "content/letters_file.hpp"

#include <fstream>
#include <sstream>

#include "content/json_reader.hpp"
#include "platform/core/asset_path.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_registry.hpp"

namespace sl {
namespace {
using json = nlohmann::json;

// One language's list: its key in the file, and the flag that tells letter_rules which language to
// check.
struct letter_set {
    const char* key;
    bool chinese;
};

// Throws ContentError at the first fault, so a letter is returned whole or not at all. Only the
// sender may be absent.
story_letter read_letter(const JsonReader& r, const json& v, const std::string& path) {
    r.expect_object(v, path);
    story_letter letter;
    letter.title = r.text(v, path, "title");
    letter.sender = r.text_or(v, path, "sender", "");
    const json& lines = r.array(v, path, "lines");
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (!lines[k].is_string()) r.fail(JsonReader::index(JsonReader::join(path, "lines"), k), "a text", &lines[k]);
        letter.lines.push_back(lines[k].get<std::string>());
    }
    return letter;
}

void read_set(const JsonReader& r, const json& doc, const letter_set& set,
              std::array<std::string, event_catalogue::event_count>& out) {
    // The key is tested first because [] on a const JSON value must not be given a missing key.
    const json* list = doc.is_object() && doc.contains(set.key) ? &doc[set.key] : nullptr;
    if (!list || !list->is_array() || list->size() != out.size()) {
        Log::error(r.file() + ": " + set.key + ": expected a list of 25 letters; the " + set.key +
                   " letters show their titles only");
        return;
    }
    for (std::size_t e = 0; e < out.size(); ++e) {
        const std::string path = JsonReader::index(set.key, e);
        try {
            const story_letter letter = read_letter(r, (*list)[e], path);
            // The place in the list is the event's number, so the order in the file matters.
            if (const auto fault = letter_rules::check(letter, static_cast<int>(e), set.chinese)) {
                Log::error(r.file() + ": " + path + "." + fault->field + ": expected " + fault->expected +
                           "; the letter shows its title only");
                continue;
            }
            // Written only after every check, so until then the entry keeps its title.
            out[e] = letter.text();
        } catch (const ContentError& err) {
            Log::error(std::string(err.what()) + "; the letter shows its title only");
        }
    }
}
}  // namespace

event_letters load_letters(const std::string& path) {
    event_letters letters;
    for (int e = 0; e < event_catalogue::event_count; ++e) {
        letters.eng[static_cast<std::size_t>(e)] = event_catalogue::event(e).title_eng;
        letters.chi[static_cast<std::size_t>(e)] = event_catalogue::event(e).title_chi;
    }
    const JsonReader r(path);
    std::ifstream in(path);
    json doc;
    try {
        // Thrown inside the try so that a file that cannot be opened ends like one that cannot be
        // parsed: logged, with the titles returned.
        if (!in) throw std::runtime_error("cannot be opened");
        std::stringstream text;
        text << in.rdbuf();
        doc = json::parse(text.str());
    } catch (const std::exception& err) {
        Log::error(path + ": not a letters file (" + err.what() + "); every letter shows its title only");
        return letters;
    }
    read_set(r, doc, {"eng", false}, letters.eng);
    read_set(r, doc, {"chi", true}, letters.chi);
    return letters;
}

const event_letters& shipped_letters() {
    // Read once, on the first call; later calls return the same letters.
    static const event_letters letters = load_letters(asset_path("text/letters.json"));
    return letters;
}

}  // namespace sl
