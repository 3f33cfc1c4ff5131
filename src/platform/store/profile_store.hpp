#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace sl {

class ProfileLock;

// The persistent key-value profile: int, float or text per key. Reads come
// from memory; every write is committed at once.
class ProfileStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    enum class Access {
        play,  // the game's: holds the profile's lock for its life and writes every change
        read,  // reads the stored values and never writes, creates or moves the file (--dump-profile)
    };

    // Opens (or creates) the store file. Never throws for a bad file:
    // - a file SQLite cannot read (or a database not of ours) is moved aside
    //   as "<path>.corrupt-<time>" with a log line and a fresh store starts;
    // - a row that cannot be read as its kind (a text where a whole number
    //   belongs, a float that is not finite) reads as absent, one log line
    //   naming its key;
    // - a profile another copy of the game holds, or one in a read-only
    //   folder, is read and never written, with one log line saying that
    //   progress will not be saved;
    // - an unusable place leaves an in-memory store with a log line.
    explicit ProfileStore(const std::string& path, Access access = Access::play);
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
    // A number no other store or state of this one ever had: readers keep
    // what they made of the values until it changes.
    std::uint64_t revision() const { return revision_; }
    const std::string& path() const { return path_; }
    // Whether changes reach the file, and if not, why.
    enum class Saving {
        yes,
        another_copy,  // another copy of the game holds the profile
        read_only,     // a read-only folder or file, or read access
        in_memory,     // the file could not be used at all
    };
    Saving saving() const { return db_ ? Saving::yes : not_saved_; }
    // False when changes stay in memory only (read access, another copy
    // holds the profile, a read-only folder, a file that could not be used).
    bool persistent() const { return db_ != nullptr; }
    // JSON object of every key: {"key": {"kind": "int", "value": 5}, ...}, keys sorted.
    // Floats are printed in their shortest form that reads back as the same
    // float; a NaN or infinity (no JSON number) is printed as null.
    std::string to_json() const;

private:
    struct Db;
    void open_file();
    // Fills the values from the file without writing it; `why` (this copy
    // does not save) goes to the log, with what became of the read.
    void read_without_writing(const std::optional<std::string>& why);
    void write(const std::string& key, const Value& v);
    void changed();
    std::string path_;
    Access access_;
    Saving not_saved_ = Saving::in_memory;  // why, while there is no file to write
    std::map<std::string, Value> values_;
    std::uint64_t revision_ = 0;
    std::unique_ptr<ProfileLock> lock_;  // declared before db_: released after the file is closed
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
