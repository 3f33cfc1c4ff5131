#include "platform/store/profile_store.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/user_dirs.hpp"
#include "platform/store/profile_lock.hpp"

// The file is one SQLite table:
//
//   profile(key TEXT PRIMARY KEY, kind INTEGER, ivalue INTEGER, fvalue REAL, tvalue TEXT)
//
// kind is the index of the value in ProfileStore::Value: 0 int, 1 float, 2 text.
// An int is in ivalue. A float's 32 IEEE-754 bits are in ivalue (0..2^32-1),
// which is what is read back, so -0.0, NaN payloads and denormals survive
// bit-exact (SQLite would store an integral REAL such as -0.0 as the integer
// 0, and a NaN as NULL); fvalue holds the same float as a REAL only so that a
// person looking at the file with the sqlite3 shell can read it. A text is in
// tvalue. The database's application_id marks the file as ours.
//
// Journal: WAL with synchronous=NORMAL. A commit is appended to the -wal file
// before sqlite3_step returns, so a crash or a SIGKILL of the process right
// after a write loses nothing; only a power cut or an OS crash can lose the
// last commits before a checkpoint, and never leaves a damaged file. FULL
// would fsync at every write (sliders write every frame while dragged).

namespace sl {
namespace {

constexpr int kind_int = 0;
constexpr int kind_float = 1;
constexpr int kind_text = 2;
constexpr std::int32_t application_id = 0x53435250;  // "SCRP"

const char* const create_sql =
    "CREATE TABLE profile(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "ivalue INTEGER, fvalue REAL, tvalue TEXT)";

ProfileStore* g_profile = nullptr;

bool same_value(const ProfileStore::Value& a, const ProfileStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

bool is_damage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string in_quotes(const std::string& s) { return "'" + s + "'"; }

// An open connection, closed when it goes.
struct Connection {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& o) noexcept : db(std::exchange(o.db, nullptr)) {}
    Connection& operator=(Connection&& o) noexcept {
        std::swap(db, o.db);
        return *this;
    }
    ~Connection() {
        if (db) sqlite3_close_v2(db);  // the last connection checkpoints and removes the -wal file
    }
};

}  // namespace

struct ProfileStore::Db {
    Connection conn;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    std::string path;
    bool failing = false;  // the last write failed (so a run of failures logs once)

    Db(Connection c, std::string p) : conn(std::move(c)), path(std::move(p)) {}
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    ~Db() {
        for (sqlite3_stmt* s : {put, clear, begin, commit, rollback}) sqlite3_finalize(s);
    }

    // SQLITE_OK, or the error of the statement that failed to compile.
    int prepare() {
        struct {
            sqlite3_stmt** s;
            const char* sql;
        } statements[] = {
            {&put, "INSERT OR REPLACE INTO profile(key, kind, ivalue, fvalue, tvalue) VALUES(?1, ?2, ?3, ?4, ?5)"},
            {&clear, "DELETE FROM profile"},
            {&begin, "BEGIN IMMEDIATE"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"},
        };
        for (auto& st : statements) {
            const int rc = sqlite3_prepare_v3(conn.db, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.s, nullptr);
            if (rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }

    std::string errmsg() const { return sqlite3_errmsg(conn.db); }

    // Runs a prepared statement to its end; the step's result code.
    static int run(sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        while (rc == SQLITE_ROW) rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc;
    }

    // One write failed or worked; a run of failures gives one log line.
    void report(int rc, const char* what) {
        if (rc == SQLITE_DONE || rc == SQLITE_OK) {
            if (failing) Log::info("profile store: writes to " + path + " work again");
            failing = false;
            return;
        }
        if (!failing)
            Log::error("profile store: " + std::string(what) + " failed on " + path + ": " + errmsg() +
                       "; the change is kept in memory only");
        failing = true;
    }

    bool in_transaction() const { return sqlite3_get_autocommit(conn.db) == 0; }
};

namespace {

enum class Outcome { ok, not_ours, unusable };

struct OpenResult {
    Outcome outcome = Outcome::unusable;
    std::string what;  // what was found, for the log line
    Connection conn;
};

// Runs one SQL text that returns at most a few rows; the text of the first
// column of each row goes to *rows.
int query(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (rows) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            rows->emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string describe(sqlite3* db, int rc) {
    if ((rc & 0xff) == SQLITE_NOTADB) return "not an SQLite database";
    if ((rc & 0xff) == SQLITE_CORRUPT) return std::string("a damaged SQLite database: ") + sqlite3_errmsg(db);
    return sqlite3_errmsg(db);
}

// A failed step of opening: damage means "not ours", anything else (I/O,
// permissions, locks) means the file cannot be used now.
OpenResult failed(sqlite3* db, int rc) {
    OpenResult r;
    r.outcome = is_damage(rc) ? Outcome::not_ours : Outcome::unusable;
    r.what = describe(db, rc);
    return r;
}

OpenResult not_ours(std::string what) {
    OpenResult r;
    r.outcome = Outcome::not_ours;
    r.what = std::move(what);
    return r;
}

// Checks that an existing database is a store of ours: the one table with
// our columns, our application id (or none), undamaged.
std::string check_schema(sqlite3* db, const std::vector<std::string>& objects, int* rc) {
    *rc = SQLITE_OK;
    if (objects.size() != 1 || objects[0] != "table profile") {
        std::string list;
        for (const auto& o : objects) list += (list.empty() ? "" : ", ") + o;
        return "a foreign SQLite database (" + list + ")";
    }
    std::vector<std::string> app;
    if ((*rc = query(db, "PRAGMA application_id", &app)) != SQLITE_OK) return describe(db, *rc);
    if (!app.empty() && app[0] != "0" && app[0] != std::to_string(application_id))
        return "a foreign SQLite database (application_id " + app[0] + ")";

    sqlite3_stmt* s = nullptr;
    if ((*rc = sqlite3_prepare_v2(db, "PRAGMA table_info(profile)", -1, &s, nullptr)) != SQLITE_OK)
        return describe(db, *rc);
    std::string columns;
    while ((*rc = sqlite3_step(s)) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(s, 1);
        const unsigned char* type = sqlite3_column_text(s, 2);
        columns += std::string(name ? reinterpret_cast<const char*>(name) : "") + " " +
                   (type ? reinterpret_cast<const char*>(type) : "") + " " +
                   std::to_string(sqlite3_column_int(s, 3)) + std::to_string(sqlite3_column_int(s, 5)) +
                   ";";
    }
    sqlite3_finalize(s);
    if (*rc != SQLITE_DONE) return describe(db, *rc);
    *rc = SQLITE_OK;
    // name type notnull pk
    if (columns != "key TEXT 11;kind INTEGER 10;ivalue INTEGER 00;fvalue REAL 00;tvalue TEXT 00;")
        return "a table 'profile' of another schema (" + columns + ")";

    std::vector<std::string> check;
    if ((*rc = query(db, "PRAGMA quick_check", &check)) != SQLITE_OK) return describe(db, *rc);
    if (check.empty() || check[0] != "ok")
        return "a damaged SQLite database (" + (check.empty() ? std::string("no check result") : check[0]) + ")";
    return {};
}

// Why the row `s` points at cannot be read as a value of its kind (nullopt:
// it can, and *value holds it). The key goes to *key either way.
std::optional<std::string> read_row(sqlite3_stmt* s, std::string* key, ProfileStore::Value* value) {
    const bool text_key = sqlite3_column_type(s, 0) == SQLITE_TEXT;  // asked before the text converts it
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    *key = std::string(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    if (!text_key) return "is not a text";
    const bool int_column = sqlite3_column_type(s, 2) == SQLITE_INTEGER;
    const sqlite3_int64 i = sqlite3_column_int64(s, 2);
    switch (sqlite3_column_type(s, 1) == SQLITE_INTEGER ? sqlite3_column_int64(s, 1) : -1) {
        case kind_int:
            if (!int_column || i < std::numeric_limits<std::int32_t>::min() ||
                i > std::numeric_limits<std::int32_t>::max())
                return "of kind int holds no 32-bit integer";
            *value = static_cast<std::int32_t>(i);
            return std::nullopt;
        case kind_float: {
            if (!int_column || i < 0 || i > std::numeric_limits<std::uint32_t>::max())
                return "of kind float holds no 32 bits";
            const float f = std::bit_cast<float>(static_cast<std::uint32_t>(i));
            if (!std::isfinite(f)) return std::string("of kind float holds ") + (std::isnan(f) ? "no number" : "an infinity");
            *value = f;
            return std::nullopt;
        }
        case kind_text: {
            if (sqlite3_column_type(s, 3) != SQLITE_TEXT) return "of kind text holds no text";
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
            *value = std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 3)));
            return std::nullopt;
        }
        default: return "is of an unknown kind";
    }
}

// Reads every row into *values; SQLITE_OK, or SQLite's error. A row that
// cannot be read is left out, as if its key were absent, with a log line
// naming the key: one odd value never costs the rest of the profile.
int load(sqlite3* db, const std::string& path, std::map<std::string, ProfileStore::Value>* values) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, ivalue, tvalue FROM profile", -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        std::string key;
        ProfileStore::Value value;
        if (const auto bad = read_row(s, &key, &value))
            Log::error("profile store: " + path + ": key " + in_quotes(key) + " " + *bad +
                       "; it reads as absent until the game writes it again");
        else
            (*values)[key] = std::move(value);
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Checks that the open file is a store of ours and reads it into *values.
// *fresh: the file holds nothing yet.
OpenResult inspect(sqlite3* db, const std::string& path, std::map<std::string, ProfileStore::Value>* values,
                   bool* fresh) {
    // What is in the file. A file of garbage fails here with SQLITE_NOTADB.
    std::vector<std::string> objects;
    int rc = query(db, "SELECT type || ' ' || name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY 1",
                   &objects);
    if (rc != SQLITE_OK) return failed(db, rc);
    *fresh = objects.empty();
    if (!*fresh) {
        std::string wrong = check_schema(db, objects, &rc);
        if (rc != SQLITE_OK) return failed(db, rc);
        if (!wrong.empty()) return not_ours(wrong);
        if ((rc = load(db, path, values)) != SQLITE_OK) return failed(db, rc);
    }
    OpenResult r;
    r.outcome = Outcome::ok;
    return r;
}

Connection open_connection(const std::string& name, int flags, int* rc) {
    Connection c;
    *rc = sqlite3_open_v2(name.c_str(), &c.db, flags, nullptr);
    if (c.db) {
        sqlite3_extended_result_codes(c.db, 1);
        sqlite3_busy_timeout(c.db, 1000);
    }
    return c;
}

OpenResult cannot_open(const Connection& c) {
    OpenResult r;
    r.what = c.db ? sqlite3_errmsg(c.db) : "out of memory";
    return r;
}

// The file for the game: created when absent, WAL journal.
OpenResult open_db(const std::string& path, std::map<std::string, ProfileStore::Value>* values) {
    int rc = SQLITE_OK;
    Connection c = open_connection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &rc);
    if (rc != SQLITE_OK) return cannot_open(c);
    bool fresh = false;
    OpenResult r = inspect(c.db, path, values, &fresh);
    if (r.outcome != Outcome::ok) return r;

    std::vector<std::string> mode;
    rc = query(c.db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return failed(c.db, rc);
    if (mode.empty() || mode[0] != "wal")
        Log::error("profile store: " + path + " cannot use a WAL journal (journal mode " +
                   (mode.empty() ? std::string("unknown") : mode[0]) + ")");
    if ((rc = query(c.db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return failed(c.db, rc);
    if (fresh) {
        const std::string init = std::string("BEGIN IMMEDIATE; ") + create_sql +
                                 "; PRAGMA application_id=" + std::to_string(application_id) + "; COMMIT";
        rc = sqlite3_exec(c.db, init.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failed(c.db, rc);
    }
    r.conn = std::move(c);
    return r;
}

// "file:" URI of a path, for SQLite's URI parameters.
std::string file_uri(const std::string& path) {
    std::string out = "file:";
    for (const char ch : path) {
        if (ch == '%' || ch == '?' || ch == '#') {
            static const char hex[] = "0123456789ABCDEF";
            out += '%';
            out += hex[static_cast<unsigned char>(ch) >> 4];
            out += hex[static_cast<unsigned char>(ch) & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

// Reads the file without writing it. Where the folder lets us, a read-write
// connection that writes nothing (so SQLite tidies its side files on
// close); else read-only; else, for a WAL file whose side files cannot be
// made in a read-only folder, as a file that nobody changes.
OpenResult read_db(const std::string& path, bool writable, std::map<std::string, ProfileStore::Value>* values) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        OpenResult r;
        r.outcome = Outcome::ok;  // nothing stored yet
        return r;
    }
    int rc = SQLITE_OK;
    Connection c;
    if (writable) c = open_connection(path, SQLITE_OPEN_READWRITE, &rc);
    if (!writable || rc != SQLITE_OK) c = open_connection(path, SQLITE_OPEN_READONLY, &rc);
    if (rc != SQLITE_OK) return cannot_open(c);
    bool fresh = false;
    std::map<std::string, ProfileStore::Value> loaded;
    OpenResult r = inspect(c.db, path, &loaded, &fresh);
    if (r.outcome == Outcome::unusable && !writable) {
        loaded.clear();
        c = open_connection(file_uri(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, &rc);
        if (rc != SQLITE_OK) return cannot_open(c);
        r = inspect(c.db, path, &loaded, &fresh);
    }
    if (r.outcome == Outcome::ok) *values = std::move(loaded);
    return r;
}

// Why this process cannot write the file (nullopt: it can).
std::optional<std::string> why_read_only(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (::access(parent.empty() ? "." : parent.c_str(), W_OK) != 0) return "is in a read-only folder";
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return "is read-only";
    return std::nullopt;
}

// Moves the file (and its journal) to "<path>.corrupt-<unix time>"; the new
// name, or an empty text with *error set.
std::string move_aside(const std::string& path, std::error_code* error) {
    namespace fs = std::filesystem;
    const std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string dest = base;
    std::error_code ec;
    for (int n = 1; fs::exists(dest, ec) || fs::exists(dest + "-wal", ec); ++n) dest = base + "." + std::to_string(n);
    fs::rename(path, dest, ec);
    if (ec) {
        *error = ec;
        return {};
    }
    // The journals go along with the file they belong to, under the names
    // SQLite looks for, so that a fresh store never replays them.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, dest + suffix, ec);
    }
    fs::remove(path + "-shm", ec);
    return dest;
}

}  // namespace

ProfileStore::ProfileStore(const std::string& path, Access access) : path_(path), access_(access) {
    changed();
    try {
        open_file();
    } catch (const std::exception& e) {  // out of memory, a filesystem error: keep going in memory
        db_.reset();
        Log::error("profile store: cannot use " + path_ + " (" + e.what() +
                   "); keeping the profile in memory only, progress will not be saved");
    }
}

void ProfileStore::open_file() {
    if (path_.empty()) {
        Log::error("profile store: no file given; keeping the profile in memory only, progress will not be saved");
        return;
    }
    if (access_ == Access::read) {
        not_saved_ = Saving::read_only;
        return read_without_writing(std::nullopt);
    }
    const auto memory_only = [this](const std::string& why) {
        Log::error("profile store: cannot use " + path_ + " (" + why +
                   "); keeping the profile in memory only, progress will not be saved");
    };
    const std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
        if (ec) return memory_only("cannot create the folder " + parent.string() + ": " + ec.message());
    }

    // Every copy of the game keeps the profile in memory and writes whole
    // values: a second copy writing too would undo the first one's changes.
    lock_ = std::make_unique<ProfileLock>(path_ + ".lock");
    if (lock_->state() == ProfileLock::State::busy) {
        not_saved_ = Saving::another_copy;
        return read_without_writing("is in use by another copy of the game");
    }
    if (const auto why = why_read_only(path_)) {
        not_saved_ = Saving::read_only;
        return read_without_writing(*why);
    }
    if (lock_->state() == ProfileLock::State::unavailable)
        Log::error("profile store: cannot lock " + lock_->error() +
                   "; a second copy of the game on this profile would not be noticed");

    std::map<std::string, Value> loaded;
    OpenResult r = open_db(path_, &loaded);
    if (r.outcome == Outcome::not_ours) {
        r.conn = Connection();  // close it before moving it
        loaded.clear();
        std::error_code ec;
        const std::string dest = move_aside(path_, &ec);
        if (dest.empty())
            return memory_only("it is " + r.what + ", and moving it aside failed: " + ec.message());
        Log::error("profile store: " + path_ + " is not a readable store (" + r.what + "); moved it to " + dest +
                   " and started a fresh store");
        r = open_db(path_, &loaded);
    }
    // A failed read gives no values, not half of them.
    if (r.outcome != Outcome::ok) return memory_only(r.what);
    values_ = std::move(loaded);
    changed();
    auto db = std::make_unique<Db>(std::move(r.conn), path_);
    if (const int rc = db->prepare(); rc != SQLITE_OK) return memory_only(db->errmsg());
    db_ = std::move(db);
}

void ProfileStore::read_without_writing(const std::optional<std::string>& why) {
    std::map<std::string, Value> loaded;
    const OpenResult r = read_db(path_, !why_read_only(path_), &loaded);
    const bool read = r.outcome == Outcome::ok;
    if (read) {
        values_ = std::move(loaded);
        changed();
    }
    if (!why) {  // only reading was asked for: a fault is all there is to say
        if (!read) Log::error("profile store: cannot read " + path_ + " (" + r.what + ")");
        return;
    }
    Log::error("profile store: " + path_ + " " + *why + "; " +
               (read ? std::string("playing on its stored values")
                     : "it cannot be read either (" + r.what + "), so play starts from an empty profile") +
               ", progress will not be saved");
}

ProfileStore::~ProfileStore() {
    if (batch_depth_ > 0) {
        Log::error("profile store: closed inside a batch; committing it");
        batch_depth_ = 1;
        commit_batch();
    }
    if (g_profile == this) g_profile = nullptr;
}

std::int32_t ProfileStore::get_int(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const std::int32_t* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : 0;
}

float ProfileStore::get_float(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0.0f;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : 0.0f;
}

std::string ProfileStore::get_text(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

void ProfileStore::set_int(const std::string& key, std::int32_t v) { write(key, Value(v)); }
void ProfileStore::set_float(const std::string& key, float v) { write(key, Value(v)); }
void ProfileStore::set_text(const std::string& key, const std::string& v) { write(key, Value(v)); }

void ProfileStore::write(const std::string& key, const Value& v) {
    auto it = values_.find(key);
    if (it != values_.end() && same_value(it->second, v)) return;  // nothing changes: no query
    if (it != values_.end())
        it->second = v;
    else
        values_.emplace(key, v);
    changed();
    if (!db_) return;

    sqlite3_stmt* s = db_->put;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, static_cast<int>(v.index()));
    if (const std::int32_t* i = std::get_if<std::int32_t>(&v)) {
        sqlite3_bind_int64(s, 3, *i);
        sqlite3_bind_null(s, 4);
        sqlite3_bind_null(s, 5);
    } else if (const float* f = std::get_if<float>(&v)) {
        sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(*f));
        sqlite3_bind_double(s, 4, static_cast<double>(*f));  // for people only; NaN becomes NULL
        sqlite3_bind_null(s, 5);
    } else {
        const std::string& t = std::get<std::string>(v);
        sqlite3_bind_null(s, 3);
        sqlite3_bind_null(s, 4);
        sqlite3_bind_text(s, 5, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
    }
    const int rc = Db::run(s);
    sqlite3_clear_bindings(s);
    db_->report(rc, "a write");
}

void ProfileStore::changed() {
    static std::atomic<std::uint64_t> revisions{0};
    revision_ = ++revisions;
}

void ProfileStore::delete_all() {
    values_.clear();
    changed();
    if (db_) db_->report(Db::run(db_->clear), "deleting all keys");
}

void ProfileStore::begin_batch() {
    if (batch_depth_++ > 0 || !db_) return;
    db_->report(Db::run(db_->begin), "starting a batch");
}

void ProfileStore::commit_batch() {
    if (batch_depth_ == 0) {
        Log::error("profile store: commit_batch() without begin_batch()");
        return;
    }
    if (--batch_depth_ > 0 || !db_) return;
    if (!db_->in_transaction()) return;  // the batch could not start, or an error ended it: already logged
    const int rc = Db::run(db_->commit);
    if (rc != SQLITE_DONE && db_->in_transaction()) Db::run(db_->rollback);
    db_->report(rc, "committing a batch");
}

std::string ProfileStore::to_json() const {
    // Floats as float, so the shortest text that reads back as the same float is printed.
    using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;
    Json out = Json::object();
    for (const auto& [key, value] : values_) {
        Json entry = Json::object();
        if (const std::int32_t* i = std::get_if<std::int32_t>(&value)) {
            entry["kind"] = "int";
            entry["value"] = static_cast<std::int64_t>(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            entry["kind"] = "float";
            entry["value"] = *f;
        } else {
            entry["kind"] = "text";
            entry["value"] = std::get<std::string>(value);
        }
        out[key] = std::move(entry);
    }
    // Bytes that are not UTF-8 become U+FFFD instead of throwing.
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

ProfileStore& profile() {
    if (!g_profile) {
        // A programming error: the app (or the test) sets the store first. Checked in every build.
        Log::error("profile store: profile() called before set_profile()");
        std::abort();
    }
    return *g_profile;
}

bool has_profile() { return g_profile != nullptr; }

void set_profile(ProfileStore* store) { g_profile = store; }

std::string default_data_dir() { return xdg_base_dir("XDG_DATA_HOME", ".local/share") + "/scrapline"; }

}  // namespace sl
