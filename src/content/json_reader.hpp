#pragma once
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sl {

// Allowed values of a number field. A read never goes past what its type
// holds (a float, an int), whatever range it is given.
struct JsonRange {
    double lo = std::numeric_limits<double>::lowest();
    double hi = std::numeric_limits<double>::max();
};

// Typed reads from a parsed content file. Every fault throws ContentError
// naming the file, the field and what was expected.
class JsonReader {
public:
    using json = nlohmann::json;

    using Range = JsonRange;

    explicit JsonReader(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }

    // "rivals[2]" + "body" -> "rivals[2].body"; "" + "laps" -> "laps".
    static std::string join(const std::string& path, const std::string& key);
    static std::string index(const std::string& path, std::size_t i);

    // Deepest nesting of lists and objects a content file may hold.
    static constexpr int max_depth = 16;

    // Parses a whole content file; a fault of the text (a cut-off file, a
    // number too big for a double, nesting past max_depth) throws ContentError.
    json parse(const std::string& text) const;

    // A short view of a value for a message, at most `limit` bytes however big
    // or deep the value is.
    static std::string excerpt(const json& v, std::size_t limit = 60);

    // "<file>: <field>: expected <expected>, got <got>", or "missing" without `got`.
    [[noreturn]] void fail(const std::string& field, const std::string& expected, const json* got = nullptr) const;
    // "<file>: <field>: expected <expected>", for faults found past the fields themselves.
    [[noreturn]] void reject(const std::string& field, const std::string& expected) const;

    float number(const json& obj, const std::string& path, const char* key, Range r = {}) const;
    float number_or(const json& obj, const std::string& path, const char* key, float fallback, Range r = {}) const;
    int integer(const json& obj, const std::string& path, const char* key, Range r = {}) const;
    int integer_or(const json& obj, const std::string& path, const char* key, int fallback, Range r = {}) const;
    std::string text(const json& obj, const std::string& path, const char* key) const;
    std::string text_or(const json& obj, const std::string& path, const char* key, const std::string& fallback) const;
    const json& array(const json& obj, const std::string& path, const char* key) const;
    // An absent array reads as empty.
    const json& array_or_empty(const json& obj, const std::string& path, const char* key) const;
    const json& object(const json& obj, const std::string& path, const char* key) const;
    const json& object_or_empty(const json& obj, const std::string& path, const char* key) const;

    // Calls `read` with each entry of `list` (the list under `key`), which must
    // be an object, and the entry's path ("ramps[2]").
    void each_object(const json& list, const std::string& key,
                     const std::function<void(const json&, const std::string&)>& read) const;

    // Checks a value that is already at hand (an array element).
    float as_number(const json& v, const std::string& field, Range r = {}) const;
    int as_integer(const json& v, const std::string& field, Range r = {}) const;
    void expect_object(const json& v, const std::string& field) const;

private:
    const json* find(const json& obj, const std::string& path, const char* key, const char* expected,
                     bool required) const;

    std::string file_;
};

}  // namespace sl
