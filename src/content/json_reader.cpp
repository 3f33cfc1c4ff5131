#include "content/json_reader.hpp"

#include <cmath>
#include <limits>
#include <sstream>

#include "platform/core/scene_registry.hpp"

namespace sl {
namespace {
std::string number_text(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string describe_range(const char* what, JsonReader::Range r) {
    const bool has_lo = r.lo > std::numeric_limits<double>::lowest();
    const bool has_hi = r.hi < std::numeric_limits<double>::max();
    std::string out = what;
    if (has_lo && has_hi) return out + " from " + number_text(r.lo) + " to " + number_text(r.hi);
    if (has_lo) return out + " of at least " + number_text(r.lo);
    if (has_hi) return out + " of at most " + number_text(r.hi);
    return out;
}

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

void JsonReader::fail(const std::string& field, const std::string& expected, const json* got) const {
    std::string line = file_ + ": " + field + ": ";
    if (got) {
        std::string shown = got->dump();
        if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
        line += "expected " + expected + ", got " + shown;
    }
    else {
        line += "missing, expected " + expected;
    }
    throw ContentError(line);
}

void JsonReader::reject(const std::string& field, const std::string& expected) const {
    throw ContentError(file_ + ": " + field + ": expected " + expected);
}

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
    const std::string expected = describe_range("a number", r);
    if (!v.is_number()) fail(field, expected, &v);
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < r.lo || d > r.hi) fail(field, expected, &v);
    return static_cast<float>(d);
}

int JsonReader::as_integer(const json& v, const std::string& field, Range r) const {
    const std::string expected = describe_range("a whole number", r);
    if (!v.is_number_integer()) fail(field, expected, &v);
    const auto i = v.get<long long>();
    if (static_cast<double>(i) < r.lo || static_cast<double>(i) > r.hi) fail(field, expected, &v);
    return static_cast<int>(i);
}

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
    return as_number(*find(obj, path, key, describe_range("a number", r).c_str(), true), join(path, key), r);
}

float JsonReader::number_or(const json& obj, const std::string& path, const char* key, float fallback,
                            Range r) const {
    const json* v = find(obj, path, key, "", false);
    return v ? as_number(*v, join(path, key), r) : fallback;
}

int JsonReader::integer(const json& obj, const std::string& path, const char* key, Range r) const {
    return as_integer(*find(obj, path, key, describe_range("a whole number", r).c_str(), true), join(path, key), r);
}

int JsonReader::integer_or(const json& obj, const std::string& path, const char* key, int fallback, Range r) const {
    const json* v = find(obj, path, key, "", false);
    return v ? as_integer(*v, join(path, key), r) : fallback;
}

std::string JsonReader::text(const json& obj, const std::string& path, const char* key) const {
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
