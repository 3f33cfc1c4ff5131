#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace sl {

// The persistent key-value profile: int, float or text per key. Reads come
// from memory; every write is committed at once.
class ProfileStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    // Opens (or creates) the store file. A file that is not a readable store
    // is moved aside as "<path>.corrupt-<time>" with a log line and a fresh
    // store starts. Never throws for a bad file; an unwritable folder leaves
    // an in-memory store with a log line.
    explicit ProfileStore(const std::string& path);
    ~ProfileStore();
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    // Absent keys, or keys holding another kind, read 0 / 0.0 / "".
    std::int32_t get_int(const std::string& key) const;
    float get_float(const std::string& key) const;
    std::string get_text(const std::string& key) const;

    // A write of the value already stored is skipped.
    void set_int(const std::string& key, std::int32_t v);
    void set_float(const std::string& key, float v);
    void set_text(const std::string& key, const std::string& v);
    void delete_all();

    // Writes between begin_batch() and commit_batch() go in one transaction.
    void begin_batch();
    void commit_batch();

    const std::map<std::string, Value>& all() const { return values_; }
    const std::string& path() const { return path_; }
    // False when the store lives in memory only (its file could not be used).
    bool persistent() const { return db_ != nullptr; }
    // JSON object of every key: {"key": {"kind": "int", "value": 5}, ...}, keys sorted.
    // Floats are printed in their shortest form that reads back as the same
    // float; a NaN or infinity (no JSON number) is printed as null.
    std::string to_json() const;

private:
    struct Db;
    void open_file();
    void write(const std::string& key, const Value& v);
    std::string path_;
    std::map<std::string, Value> values_;
    std::unique_ptr<Db> db_;
    int batch_depth_ = 0;
};

// The store the game reads and writes; the app (or a test) sets it.
ProfileStore& profile();
bool has_profile();
void set_profile(ProfileStore* store);

// Default location: $XDG_DATA_HOME/scrapline (or ~/.local/share/scrapline).
std::string default_data_dir();

}  // namespace sl
