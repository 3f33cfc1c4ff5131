/*
 * Turns the text of a content file into JSON and reads typed values out of it, with every fault
 * raised as a ContentError that names the place. The keyed reads look a field up with find, check
 * its type and range, and report through fail; callers build up the path text as they go down into
 * the document. The "_or" reads use their fallback only when the key is absent, so a value of the
 * wrong type, null included, still throws. Lists and objects come back as references, mostly into
 * the caller's document, which must outlive them.
 */
#include "content/json_reader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <type_traits>

#include "platform/core/scene_registry.hpp"

namespace sl {
namespace {
std::string number_text(double v) {
    std::ostringstream s;
    // Ten digits also show the largest int, 2147483647, in full.
    s.precision(10);  // 1000000, not 1e+06
    s << v;
    return s.str();
}

// A limit left at the double's own extreme counts as no limit. The reads narrow the range to their
// type first, so an integer with only lo = 1 reads "a whole number from 1 to 2147483647".
std::string describe_range(const char* what, JsonReader::Range r) {
    const bool has_lo = r.lo > std::numeric_limits<double>::lowest();
    const bool has_hi = r.hi < std::numeric_limits<double>::max();
    std::string out = what;
    if (has_lo && has_hi) return out + " from " + number_text(r.lo) + " to " + number_text(r.hi);
    if (has_lo) return out + " of at least " + number_text(r.lo);
    if (has_hi) return out + " of at most " + number_text(r.hi);
    return out;
}

// The range a read may give: what the caller allows, within what T holds.
template <typename T>
JsonReader::Range within(JsonReader::Range r) {
    // For a float type min() is the smallest positive value, not the lowest one, so the lower end
    // is taken as -max().
    const double lo = std::is_integral_v<T> ? static_cast<double>(std::numeric_limits<T>::min())
                                            : -static_cast<double>(std::numeric_limits<T>::max());
    return {std::max(r.lo, lo), std::min(r.hi, static_cast<double>(std::numeric_limits<T>::max()))};
}

// Appends a view of `v` to `out`, stopping once `out` passes `limit`; lists
// and objects below `depth` 3 show as "[...]" and "{...}".
void append_excerpt(const nlohmann::json& v, int depth, std::size_t limit, std::string& out) {
    using json = nlohmann::json;
    // Cuts before escaping, so a huge string costs no more than its first `limit` bytes. The cut
    // may split a UTF-8 character; dump would throw on that by default, and the replace handler
    // puts in a substitute character instead.
    const auto text = [&](const std::string& s) {
        out += json(s.substr(0, limit)).dump(-1, ' ', false, json::error_handler_t::replace);
    };
    if (v.is_string()) return text(v.get_ref<const std::string&>());
    if (!v.is_structured()) {
        out += v.dump();
        return;
    }
    const bool list = v.is_array();
    // An empty list or object hides nothing, so it is still written as it is. Four nested lists
    // around a 1 come out as [[[[...]]]].
    if (depth >= 3 && !v.empty()) {
        out += list ? "[...]" : "{...}";
        return;
    }
    out += list ? '[' : '{';
    // Stopping only after the limit is passed leaves `out` too long, which is how excerpt knows
    // that it must cut and add dots.
    for (auto it = v.begin(); it != v.end() && out.size() <= limit; ++it) {
        if (it != v.begin()) out += ',';
        if (!list) {
            text(it.key());
            out += ':';
        }
        append_excerpt(*it, depth + 1, limit, out);
    }
    out += list ? ']' : '}';
}

// A parser's message fit for a log line: at most `limit` bytes, every byte
// that is not part of a well-formed UTF-8 character (the file's own bytes
// show up in it) written as '?'.
std::string printable(const std::string& text, std::size_t limit) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && out.size() < limit;) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The first byte tells the length of the character: 1 below 0x80, then 2, 3 or 4 by its
        // leading bits. A continuation byte on its own, or an impossible first byte, gives 0 and
        // becomes '?'.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Control characters other than tab are also replaced, which keeps a line break in the
        // file from splitting the log line.
        bool whole = n > 0 && i + n <= text.size() && (c >= 0x20 || c == '\t');
        for (std::size_t k = 1; whole && k < n; ++k) whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        out += whole ? text.substr(i, n) : "?";
        // After a bad byte only that byte is skipped, so a good character right behind it is still
        // kept.
        i += whole ? n : 1;
    }
    // Each step writes as many bytes as it reads, so a shorter result means that the text was cut.
    return out.size() < text.size() ? out + "..." : out;
}

// Static, because array_or_empty returns a reference that must stay valid after the call.
const nlohmann::json& empty_array() {
    static const nlohmann::json a = nlohmann::json::array();
    return a;
}

const nlohmann::json& empty_object() {
    static const nlohmann::json o = nlohmann::json::object();
    return o;
}
}  // namespace

std::string JsonReader::join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

std::string JsonReader::index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

nlohmann::json JsonReader::parse(const std::string& text) const {
    // Runs while the text is being parsed, so a file that is too deep stops before its inner
    // levels are built. The outermost list or object has depth 0: sixteen levels pass and the
    // seventeenth, at depth 16, throws. Returning true keeps the value in the result.
    const json::parser_callback_t nesting = [this](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= max_depth)
            throw ContentError(file_ + ": lists and objects nested more than " + std::to_string(max_depth) +
                               " deep");
        return true;
    };
    try {
        return json::parse(text, nesting);
    } catch (const json::exception& e) {  // a syntax fault, or a number too big for a double
        throw ContentError(file_ + ": not valid JSON (" + printable(e.what(), 200) + ")");
    }
}

std::string JsonReader::excerpt(const json& v, std::size_t limit) {
    std::string out;
    append_excerpt(v, 0, limit, out);
    if (out.size() <= limit) return out;
    // Room for the three dots: a limit of 60 keeps at most 57 bytes. The limit must be at least 3,
    // or this subtraction wraps round.
    std::size_t cut = limit - 3;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return out.substr(0, cut) + "...";
}

void JsonReader::fail(const std::string& field, const std::string& expected, const json* got) const {
    std::string line = file_ + ": " + field + ": ";
    if (got) {
        line += "expected " + expected + ", got " + excerpt(*got);
    }
    else {
        line += "missing, expected " + expected;
    }
    throw ContentError(line);
}

void JsonReader::reject(const std::string& field, const std::string& expected) const {
    throw ContentError(file_ + ": " + field + ": expected " + expected);
}

// Returns a pointer into `obj`, or null for an absent key when it is not required. With `required`
// set an absent key throws, so those callers may use the result unchecked. A key holding null is
// present and is left to the caller's type check.
const nlohmann::json* JsonReader::find(const json& obj, const std::string& path, const char* key,
                                       const char* expected, bool required) const {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) fail(join(path, key), expected);
        return nullptr;
    }
    return &*it;
}

float JsonReader::as_number(const json& v, const std::string& field, Range r) const {
    // Narrowed before the comparison, so the cast to float below cannot overflow. A value that is
    // not a number becomes NaN and fails the same test as one out of range.
    r = within<float>(r);
    // The expected text is made only for the message: a load reads thousands of numbers.
    const double d = v.is_number() ? v.get<double>() : std::nan("");
    if (!std::isfinite(d) || d < r.lo || d > r.hi) fail(field, describe_range("a number", r), &v);
    return static_cast<float>(d);
}

int JsonReader::as_integer(const json& v, const std::string& field, Range r) const {
    r = within<int>(r);
    const auto expected = [&] { return describe_range("a whole number", r); };
    // Goes by how the number is written: 3 passes, 3.0 does not.
    if (!v.is_number_integer()) fail(field, expected(), &v);
    // Unsigned: above the signed range, so read as unsigned before comparing.
    const double d = v.is_number_unsigned() ? static_cast<double>(v.get<std::uint64_t>())
                                            : static_cast<double>(v.get<std::int64_t>());
    // A double holds every int exactly. Larger 64-bit values may be rounded, but they are so far
    // outside the range that they are still refused.
    if (d < r.lo || d > r.hi) fail(field, expected(), &v);
    return static_cast<int>(d);
}

// `key` only starts the path text; nothing is looked up under it. Entries are checked one at a
// time, so those before a faulty one have already been passed to `read` when the exception leaves.
void JsonReader::each_object(const json& list, const std::string& key,
                             const std::function<void(const json&, const std::string&)>& read) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = index(key, i);
        expect_object(list[i], path);
        read(list[i], path);
    }
}

void JsonReader::expect_object(const json& v, const std::string& field) const {
    if (!v.is_object()) fail(field, "an object", &v);
}

float JsonReader::number(const json& obj, const std::string& path, const char* key, Range r) const {
    // Looked up as optional, with the failure raised here, so that the text of the range is made
    // only when the field is missing.
    const json* v = find(obj, path, key, "", false);
    if (!v) fail(join(path, key), describe_range("a number", within<float>(r)));
    return as_number(*v, join(path, key), r);
}

float JsonReader::number_or(const json& obj, const std::string& path, const char* key, float fallback,
                            Range r) const {
    const json* v = find(obj, path, key, "", false);
    // The fallback is returned as it is, without a check against the range.
    return v ? as_number(*v, join(path, key), r) : fallback;
}

int JsonReader::integer(const json& obj, const std::string& path, const char* key, Range r) const {
    const json* v = find(obj, path, key, "", false);
    if (!v) fail(join(path, key), describe_range("a whole number", within<int>(r)));
    return as_integer(*v, join(path, key), r);
}

int JsonReader::integer_or(const json& obj, const std::string& path, const char* key, int fallback, Range r) const {
    const json* v = find(obj, path, key, "", false);
    return v ? as_integer(*v, join(path, key), r) : fallback;
}

std::string JsonReader::text(const json& obj, const std::string& path, const char* key) const {
    // The lookup is required, so it throws rather than give a null pointer here.
    const json& v = *find(obj, path, key, "a text", true);
    if (!v.is_string()) fail(join(path, key), "a text", &v);
    return v.get<std::string>();
}

std::string JsonReader::text_or(const json& obj, const std::string& path, const char* key,
                                const std::string& fallback) const {
    const json* v = find(obj, path, key, "", false);
    if (!v) return fallback;
    if (!v->is_string()) fail(join(path, key), "a text", v);
    return v->get<std::string>();
}

const nlohmann::json& JsonReader::array(const json& obj, const std::string& path, const char* key) const {
    const json& v = *find(obj, path, key, "a list", true);
    if (!v.is_array()) fail(join(path, key), "a list", &v);
    return v;
}

const nlohmann::json& JsonReader::array_or_empty(const json& obj, const std::string& path, const char* key) const {
    const json* v = find(obj, path, key, "", false);
    // An absent list gives the shared empty one, so callers can loop without a test.
    if (!v) return empty_array();
    if (!v->is_array()) fail(join(path, key), "a list", v);
    return *v;
}

const nlohmann::json& JsonReader::object(const json& obj, const std::string& path, const char* key) const {
    const json& v = *find(obj, path, key, "an object", true);
    expect_object(v, join(path, key));
    return v;
}

const nlohmann::json& JsonReader::object_or_empty(const json& obj, const std::string& path, const char* key) const {
    const json* v = find(obj, path, key, "", false);
    if (!v) return empty_object();
    expect_object(*v, join(path, key));
    return *v;
}

}  // namespace sl
