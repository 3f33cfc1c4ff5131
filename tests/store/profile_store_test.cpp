/*
 * Checks the profile store against real files: values are written, the store is closed, killed or
 * damaged, and a new store on the same path must read what was kept. A RawDb reads the same file
 * over its own connection, so it sees only what has been committed. Forked children stand for a
 * second copy of the game or for one that is killed, and report through a pipe or their exit
 * status. The captured log is part of the result, and StoreTest clears it before each test, so
 * counts belong to that test alone.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/store/profile_store.hpp"

namespace fs = std::filesystem;
using sl::Log;
using sl::ProfileStore;

namespace {

// A temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "sl_store_test_XXXXXX").string();
        // mkdtemp() replaces the six X in place, so it needs a writable string, and the finished
        // name is read back from the same buffer.
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~TempDir() {
        // The error code form does not throw on a failed removal, which a destructor must not do.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// A second, plain SQLite connection to the same file: what another process sees.
class RawDb {
public:
    explicit RawDb(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw std::runtime_error("open failed");
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    void exec(const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            // The message belongs to SQLite and has to be freed with sqlite3_free(), so it is
            // copied before the throw.
            std::string e = err ? err : "?";
            sqlite3_free(err);
            throw std::runtime_error(sql + ": " + e);
        }
    }
    // The first column of the first row as an integer (nullopt: no row / error).
    std::optional<std::int64_t> value(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return std::nullopt;
        std::optional<std::int64_t> out;
        // A NULL or a text that is no number comes back as 0, not as nullopt.
        if (sqlite3_step(s) == SQLITE_ROW) out = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return out;
    }
    // -1 tells a failed query, such as one on a missing table, from a table with no rows.
    std::int64_t rows() { return value("SELECT count(*) FROM profile").value_or(-1); }
    // Changes when another connection commits.
    std::int64_t data_version() { return value("PRAGMA data_version").value_or(-1); }

private:
    sqlite3* db_ = nullptr;
};

// Comparing bits tells -0.0 from 0.0 and lets a NaN equal itself, which == on floats does not.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// prefix + decimal n, as the game builds "time_for_event12". (Not written as
// "literal" + std::to_string(n): GCC 12 gives a false -Wrestrict on that at -O2.)
template <class N>
std::string numbered(const char* prefix, N n) {
    std::string s(prefix);
    s += std::to_string(n);
    return s;
}

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// the same here.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The files beside `path` whose names start with "<name>.corrupt-".
std::vector<fs::path> moved_aside(const std::string& path) {
    std::vector<fs::path> out;
    const std::string prefix = fs::path(path).filename().string() + ".corrupt-";
    for (const auto& e : fs::directory_iterator(fs::path(path).parent_path())) {
        const std::string n = e.path().filename().string();
        // A journal moved along with its database would carry the same prefix; leaving it out
        // makes the result one path per database moved.
        if (n.rfind(prefix, 0) == 0 && n.find("-wal") == std::string::npos) out.push_back(e.path());
    }
    return out;
}

int count_lines(const std::string& needle) {
    int n = 0;
    for (const auto& l : Log::captured())
        if (l.find(needle) != std::string::npos) ++n;
    return n;
}

std::string captured_log() {
    std::string out;
    for (const auto& l : Log::captured()) out += l + "\n";
    return out;
}

// Runs `body` in a child process, a copy of the game of its own; what it
// returns (empty: all was as expected) comes back through a pipe.
std::string in_child(const std::function<std::string()>& body) {
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        close(out[0]);
        Log::set_echo(false);
        Log::clear_capture();
        std::string r;
        try {
            // A failed gtest assertion in here would be recorded only in the child's memory, so
            // the body hands back text, and an exception is turned into text too.
            r = body();
        } catch (const std::exception& e) {
            r = std::string("threw ") + e.what();
        }
        // write() may take only part of the bytes, so the rest is sent again from done onwards.
        for (std::size_t done = 0; done < r.size();) {
            const ssize_t n = write(out[1], r.data() + done, r.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        // _exit() skips destructors and exit handlers, so the child does not close stores or
        // remove the temporary folder that it copied from the parent.
        _exit(0);
    }
    // While the parent holds a writing end, read() never reports the end of the data and the loop
    // below would hang.
    close(out[1]);
    std::string r;
    char buf[512];
    // Read to the end before waiting: a report larger than the pipe's buffer would block the
    // child, and waitpid() would then never return.
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) r.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Covers a child that crashed before it could write, which would otherwise look like the empty
    // string of success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) r += "the child died";
    return r;
}

// Root writes anywhere: a child that must meet a read-only folder runs as nobody.
bool drop_root() { return geteuid() != 0 || (setresgid(65534, 65534, 65534) == 0 && setresuid(65534, 65534, 65534) == 0); }

// dir is declared before db_path because db_path is built from it. TearDown() takes away the
// process-wide store so that the next test starts without one.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::clear_capture(); }
    void TearDown() override { sl::set_profile(nullptr); }
    TempDir dir;
    std::string db_path = dir.file("profile.db");
};

// ---- round trip, reads ----

TEST_F(StoreTest, ThreeKindsRoundTripAcrossReopen) {
    // Values that rounding or a trip through decimal digits could change: 0.4 has no exact binary
    // form, -0.0 equals 0.0, and the others lie at the edges of the float range.
    const std::vector<float> floats = {0.4f,
                                       -0.0f,
                                       100.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       FLT_MAX,
                                       -FLT_MIN};
    // The length is given because the text holds a zero byte, at which a plain C string would end
    // after the a.
    std::string with_nul("a\0b", 3);
    const std::string long_text(100000, 'x');
    {
        ProfileStore s(db_path);
        ASSERT_TRUE(s.persistent());
        s.set_int("money", 5000);
        s.set_int("car_number", -1);
        s.set_int("min", std::numeric_limits<std::int32_t>::min());
        s.set_int("max", std::numeric_limits<std::int32_t>::max());
        for (std::size_t i = 0; i < floats.size(); ++i) s.set_float(numbered("f", i), floats[i]);
        s.set_text("second_launch", "1");
        s.set_text("empty", "");
        s.set_text("utf8", "\xe4\xb8\xad\xe6\x96\x87 \xd1\x80\xd1\x83\xd1\x81 \"q\" \\ \n");
        s.set_text("nul", with_nul);
        s.set_text("long", long_text);
        s.set_text("key with 'quote\" and ; DROP TABLE profile; --", "v");
    }
    ProfileStore s(db_path);
    EXPECT_EQ(s.get_int("money"), 5000);
    EXPECT_EQ(s.get_int("car_number"), -1);
    EXPECT_EQ(s.get_int("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(s.get_int("max"), std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(bits(s.get_float(numbered("f", i))), bits(floats[i])) << "float " << i;
    EXPECT_EQ(s.get_text("second_launch"), "1");
    EXPECT_EQ(s.get_text("empty"), "");
    EXPECT_EQ(s.all().at("empty").index(), 2u);  // an empty text is still a stored text
    EXPECT_EQ(s.get_text("utf8"), "\xe4\xb8\xad\xe6\x96\x87 \xd1\x80\xd1\x83\xd1\x81 \"q\" \\ \n");
    EXPECT_EQ(s.get_text("nul"), with_nul);
    EXPECT_EQ(s.get_text("long"), long_text);
    EXPECT_EQ(s.get_text("key with 'quote\" and ; DROP TABLE profile; --"), "v");
    // 4 ints, 6 floats and 6 texts make 16 keys, so no odd key or text has split or dropped an
    // entry.
    EXPECT_EQ(s.all().size(), 4u + floats.size() + 6u);
    EXPECT_EQ(Log::error_count(), 0);
}

TEST_F(StoreTest, AbsentAndWrongKindReadEmpty) {
    ProfileStore s(db_path);
    EXPECT_EQ(s.get_int("event_open"), 0);
    EXPECT_EQ(s.get_float("slider_value"), 0.0f);
    EXPECT_EQ(s.get_text("user_name"), "");
    s.set_int("i", 7);
    s.set_float("f", 2.5f);
    s.set_text("t", "hello");
    // A read does not convert: asking for the int 7 as a float or as a text gives 0.0 and an empty
    // text.
    EXPECT_EQ(s.get_float("i"), 0.0f);
    EXPECT_EQ(s.get_text("i"), "");
    EXPECT_EQ(s.get_int("f"), 0);
    EXPECT_EQ(s.get_text("f"), "");
    EXPECT_EQ(s.get_int("t"), 0);
    EXPECT_EQ(s.get_float("t"), 0.0f);
    // A wrong-kind read leaves the value alone.
    EXPECT_EQ(s.get_int("i"), 7);
    EXPECT_EQ(s.get_float("f"), 2.5f);
    EXPECT_EQ(s.get_text("t"), "hello");
}

TEST_F(StoreTest, WriteOfAnotherKindReplacesTheKind) {
    {
        ProfileStore s(db_path);
        s.set_int("k", 0);
        s.set_float("k", 0.0f);  // same "zero", another kind: not skipped
        // The index follows the stored kind: 0 int, 1 float, 2 text.
        EXPECT_EQ(s.all().at("k").index(), 1u);
        s.set_int("j", 3);
        s.set_text("j", "3");
    }
    // Both keys were written twice under different kinds, yet each keeps a single row, the last
    // one.
    RawDb raw(db_path);
    EXPECT_EQ(raw.rows(), 2);
    EXPECT_EQ(raw.value("SELECT kind FROM profile WHERE key = 'k'"), 1);
    ProfileStore s(db_path);
    EXPECT_EQ(s.all().at("k").index(), 1u);
    EXPECT_EQ(s.get_int("k"), 0);
    EXPECT_EQ(s.get_text("j"), "3");
    EXPECT_EQ(s.get_int("j"), 0);
}

// ---- skipped writes ----

TEST_F(StoreTest, IdenticalWriteIsSkipped) {
    ProfileStore s(db_path);
    RawDb raw(db_path);
    const std::string wal = db_path + "-wal";
    s.set_float("slider_value", 0.5f);
    s.set_int("money", 10);
    s.set_text("language", "eng");
    // Taken after the first writes, so a later change of either number can come only from a
    // repeated write.
    const std::int64_t version = raw.data_version();
    const auto wal_size = fs::file_size(wal);
    for (int i = 0; i < 500; ++i) {  // a slider held still: the same value every frame
        s.set_float("slider_value", 0.5f);
        s.set_int("money", 10);
        s.set_text("language", "eng");
    }
    EXPECT_EQ(raw.data_version(), version) << "an identical write committed something";
    EXPECT_EQ(fs::file_size(wal), wal_size) << "an identical write reached the journal";

    const float nan = std::bit_cast<float>(0x7fc00001u);
    s.set_float("nan", nan);
    const std::int64_t v2 = raw.data_version();
    EXPECT_NE(v2, version);
    s.set_float("nan", nan);  // the same bits: skipped, although NaN != NaN
    EXPECT_EQ(raw.data_version(), v2);

    s.set_float("slider_value", 0.5001f);  // a changed value is written at once
    const std::int64_t v3 = raw.data_version();
    EXPECT_NE(v3, v2);
    s.set_float("zero", 0.0f);
    const std::int64_t v4 = raw.data_version();
    s.set_float("zero", -0.0f);  // another float, although -0.0 == 0.0
    EXPECT_NE(raw.data_version(), v4);
    // A float is stored as its 32 bits in ivalue; for -0.0 only the sign bit is set, which read as
    // unsigned is 2147483648.
    EXPECT_EQ(raw.value("SELECT ivalue FROM profile WHERE key = 'zero'"), 0x80000000LL);
}

TEST_F(StoreTest, RevisionMovesWithEveryChangeAndOnlyThen) {
    ProfileStore s(db_path);
    s.set_int("money", 10);
    const std::uint64_t after_write = s.revision();
    s.set_int("money", 10);
    EXPECT_EQ(s.revision(), after_write) << "an identical write changes nothing";
    s.set_int("money", 11);
    const std::uint64_t changed = s.revision();
    EXPECT_NE(changed, after_write);
    // Deleting is a change too, so a reader that compares revisions notices the emptied store.
    s.delete_all();
    EXPECT_NE(s.revision(), changed);
    ProfileStore other(dir.file("other.db"));
    EXPECT_NE(other.revision(), s.revision()) << "two stores never share a revision";
}

// ---- batches ----

TEST_F(StoreTest, BatchIsOneTransaction) {
    ProfileStore s(db_path);
    RawDb raw(db_path);
    s.set_int("before", 1);
    // Taken after the first write; raw's number moves only when the store's connection commits.
    const std::int64_t version = raw.data_version();
    s.begin_batch();
    s.set_int("money", 7000);
    s.set_int("car_cost", 0);
    s.begin_batch();  // nested: counted, the outer commit commits
    s.set_int("pre_car_number", 2);
    // Closes the inner batch only: the depth goes from 2 to 1 and nothing reaches the other
    // connection yet.
    s.commit_batch();
    s.set_text("note", "sold");
    // Reads see the batch at once; another connection sees nothing of it yet.
    EXPECT_EQ(s.get_int("money"), 7000);
    EXPECT_EQ(s.get_int("pre_car_number"), 2);
    EXPECT_EQ(raw.rows(), 1);
    EXPECT_EQ(raw.data_version(), version);
    s.commit_batch();
    // before, money, car_cost, pre_car_number and note: the four keys of the batch appear together
    // with the one outer commit.
    EXPECT_EQ(raw.rows(), 5);
    EXPECT_NE(raw.data_version(), version);
    EXPECT_EQ(raw.value("SELECT ivalue FROM profile WHERE key = 'money'"), 7000);
    EXPECT_EQ(Log::error_count(), 0);

    // Out of a batch, every write commits at once again.
    s.set_int("after", 1);
    EXPECT_EQ(raw.rows(), 6);
}

TEST_F(StoreTest, CommitWithoutBeginIsLoggedAndHarmless) {
    ProfileStore s(db_path);
    RawDb raw(db_path);
    // The stray commit must leave no trace in the batch count: the write after it still has to
    // commit by itself.
    s.commit_batch();
    EXPECT_EQ(count_lines("commit_batch() without begin_batch()"), 1);
    s.set_int("a", 1);  // still committed at once
    EXPECT_EQ(raw.rows(), 1);
}

TEST_F(StoreTest, ClosingInsideABatchCommitsIt) {
    {
        ProfileStore s(db_path);
        // The batch is left open on purpose; closing the store commits it and logs one line.
        s.begin_batch();
        s.set_int("a", 1);
    }
    EXPECT_EQ(count_lines("closed inside a batch"), 1);
    ProfileStore s(db_path);
    EXPECT_EQ(s.get_int("a"), 1);
}

// ---- kills ----

// Runs `child` in a forked process that must die of SIGKILL; returns whether it did.
template <class F>
::testing::AssertionResult dies_of_sigkill(F child) {
    const pid_t pid = fork();
    if (pid < 0) return ::testing::AssertionFailure() << "fork failed";
    if (pid == 0) {
        Log::set_echo(false);
        child();
        _exit(3);  // not reached when the child is killed
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return ::testing::AssertionFailure() << "waitpid failed";
    // Only death by this signal passes; a normal exit, such as the 3 above, means that the child
    // outlived its kill.
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        return ::testing::AssertionFailure() << "child ended with status " << status;
    return ::testing::AssertionSuccess();
}

TEST_F(StoreTest, SigkillRightAfterAWriteLosesNothing) {
    // The child sends one byte once its writes have returned, so the parent kills it after the
    // last write and not in the middle.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Log::set_echo(false);
        close(ready[0]);
        ProfileStore s(db_path);
        for (int i = 0; i < 200; ++i) {
            s.set_int(numbered("i", i), i * 3);
            s.set_float(numbered("f", i), static_cast<float>(i) / 7.0f);
            s.set_text(numbered("t", i), numbered("text ", i));
        }
        s.set_int("money", 1000000);
        s.set_float("slider_value", 0.25f);
        s.set_int("last", 42);  // the write right before the kill
        const char c = s.persistent() ? 'y' : 'n';
        if (write(ready[1], &c, 1) != 1) _exit(4);
        for (;;) pause();  // the parent kills us here, the store still open
    }
    // With its own copy of the writing end closed, the parent's read() returns 0 if the child dies
    // early, instead of waiting for ever.
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    EXPECT_EQ(c, 'y');
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // A clean close folds the journal into the database and removes it. Its presence shows that
    // the store below has to recover the writes from it.
    EXPECT_TRUE(fs::exists(db_path + "-wal")) << "the killed child should have left its journal";

    ProfileStore s(db_path);
    EXPECT_EQ(Log::error_count(), 0);
    // 200 rounds of three keys and the three single ones: 603.
    ASSERT_EQ(s.all().size(), 603u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(s.get_int(numbered("i", i)), i * 3);
        EXPECT_EQ(bits(s.get_float(numbered("f", i))), bits(static_cast<float>(i) / 7.0f));
        EXPECT_EQ(s.get_text(numbered("t", i)), numbered("text ", i));
    }
    EXPECT_EQ(s.get_int("money"), 1000000);
    EXPECT_EQ(s.get_float("slider_value"), 0.25f);
    EXPECT_EQ(s.get_int("last"), 42);
}

TEST_F(StoreTest, SigkillInTheSameInstantAsTheWriteLosesNothing) {
    ASSERT_TRUE(dies_of_sigkill([&] {
        ProfileStore s(db_path);
        s.set_int("money", 5000);
        s.set_text("second_launch", "1");
        s.set_float("music_value", 100.0f);
        // Raised inside the child, so the store's destructor does not run and nothing is closed or
        // checkpointed after the last write.
        raise(SIGKILL);
    }));
    ProfileStore s(db_path);
    EXPECT_EQ(s.get_int("money"), 5000);
    EXPECT_EQ(s.get_text("second_launch"), "1");
    EXPECT_EQ(s.get_float("music_value"), 100.0f);
}

TEST_F(StoreTest, SigkillInsideABatchLosesTheWholeBatchOnly) {
    ASSERT_TRUE(dies_of_sigkill([&] {
        ProfileStore s(db_path);
        s.set_int("money", 100);  // committed before the batch
        s.begin_batch();
        s.set_int("money", 9100);
        s.set_int("car_cost", 0);
        s.set_int("pre_car_number", 3);
        raise(SIGKILL);
    }));
    ProfileStore s(db_path);
    // The value from before the batch, 100, comes back: 9100 was in the open transaction and is
    // dropped with the rest of it.
    EXPECT_EQ(s.get_int("money"), 100);
    EXPECT_EQ(s.all().count("car_cost"), 0u);
    EXPECT_EQ(s.all().count("pre_car_number"), 0u);
    EXPECT_EQ(s.all().size(), 1u);
}

// ---- delete all ----

TEST_F(StoreTest, DeleteAllEmptiesMemoryAndFile) {
    {
        ProfileStore s(db_path);
        for (int i = 0; i < 30; ++i) s.set_text(numbered("time_for_event", i), "NOTHING");
        s.set_int("money", 5000);
        s.delete_all();
        EXPECT_TRUE(s.all().empty());
        EXPECT_EQ(s.get_int("money"), 0);
        EXPECT_EQ(s.get_text("time_for_event3"), "");
        RawDb raw(db_path);
        EXPECT_EQ(raw.rows(), 0);
        s.set_int("money", 5000);  // the same value as before the delete is written again
        EXPECT_EQ(raw.rows(), 1);
        s.begin_batch();
        s.set_int("x", 1);
        // Inside a batch the delete takes the pending x with it, so the commit leaves no row.
        s.delete_all();
        s.commit_batch();
        EXPECT_EQ(raw.rows(), 0);
    }
    ProfileStore s(db_path);
    EXPECT_TRUE(s.all().empty());
    EXPECT_EQ(Log::error_count(), 0);
}

// ---- bad files ----

TEST_F(StoreTest, GarbageFileIsMovedAsideAndAFreshStoreWorks) {
    std::string garbage;
    // A fixed pattern, the same on each run, whose first byte is 7 and so cannot be the S that
    // opens an SQLite header.
    for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 131 + 7) & 0xff);
    write_file(db_path, garbage);
    // A journal that belongs to no database, to see that it does not stay beside the fresh store.
    write_file(db_path + "-wal", "stale journal");
    {
        ProfileStore s(db_path);
        EXPECT_TRUE(s.persistent());
        EXPECT_TRUE(s.all().empty());
        EXPECT_EQ(Log::error_count(), 1);
        EXPECT_EQ(count_lines("is not a readable store (not an SQLite database); moved it to " + db_path +
                              ".corrupt-"),
                  1);
        s.set_int("money", 5000);
    }
    const auto aside = moved_aside(db_path);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(read_file(aside[0].string()), garbage);
    // SQLite drops a journal that is not one; it must not end up beside the fresh store.
    EXPECT_NE(read_file(db_path + "-wal"), "stale journal");
    // The suffix is the time of the move in seconds since 1970; 60 seconds of slack allow for a
    // slow run.
    const std::string suffix = aside[0].filename().string().substr(std::string("profile.db.corrupt-").size());
    EXPECT_NEAR(std::stoll(suffix), static_cast<long long>(std::time(nullptr)), 60);

    Log::clear_capture();
    ProfileStore s(db_path);
    EXPECT_EQ(s.get_int("money"), 5000);
    EXPECT_EQ(Log::error_count(), 0);
}

TEST_F(StoreTest, TwoMovesInOneSecondKeepBothFiles) {
    write_file(db_path, "first garbage, long enough to be a header of a database file..........................");
    { ProfileStore s(db_path); }
    // Two moves within one second get the same time for their names, so the second must choose
    // another name rather than overwrite the first.
    write_file(db_path, "second garbage, long enough to be a header of a database file.........................");
    { ProfileStore s(db_path); }
    EXPECT_EQ(moved_aside(db_path).size(), 2u);
    EXPECT_EQ(count_lines("is not a readable store"), 2);
}

TEST_F(StoreTest, ForeignSqliteDatabaseIsMovedAside) {
    {
        RawDb raw(db_path);
        // A healthy database, but without a profile table: the check is on what it holds, not only
        // on whether SQLite can open it.
        raw.exec("CREATE TABLE users(name TEXT); INSERT INTO users VALUES('ann')");
    }
    {
        ProfileStore s(db_path);
        EXPECT_TRUE(s.persistent());
        EXPECT_TRUE(s.all().empty());
        EXPECT_EQ(Log::error_count(), 1);
        EXPECT_EQ(count_lines("is not a readable store (a foreign SQLite database (table users))"), 1);
        s.set_int("money", 1);
    }
    const auto aside = moved_aside(db_path);
    ASSERT_EQ(aside.size(), 1u);
    RawDb old(aside[0].string());
    EXPECT_EQ(old.value("SELECT count(*) FROM users"), 1);  // the foreign data is kept intact
    ProfileStore s(db_path);
    EXPECT_EQ(s.get_int("money"), 1);
}

TEST_F(StoreTest, ProfileTableOfAnotherSchemaIsMovedAside) {
    {
        RawDb raw(db_path);
        // The table has the right name but other columns, so the name alone must not be enough to
        // accept it.
        raw.exec("CREATE TABLE profile(key TEXT PRIMARY KEY, value TEXT); INSERT INTO profile VALUES('money','5')");
    }
    ProfileStore s(db_path);
    EXPECT_TRUE(s.all().empty());
    EXPECT_EQ(count_lines("is not a readable store (a table 'profile' of another schema"), 1);
    EXPECT_EQ(moved_aside(db_path).size(), 1u);
}

TEST_F(StoreTest, OurTableInAnotherApplicationsDatabaseIsMovedAside) {
    {
        ProfileStore s(db_path);
        s.set_int("money", 1);
    }
    {
        RawDb raw(db_path);
        // application_id is a number in the SQLite header; changing it alone, with the table
        // intact, makes the file foreign.
        raw.exec("PRAGMA application_id = 1234");
    }
    ProfileStore s(db_path);
    EXPECT_TRUE(s.all().empty());
    EXPECT_EQ(count_lines("a foreign SQLite database (application_id 1234)"), 1);
}

// One odd row reads as absent, logged with its key; the rest of the profile
// stays, and so does the file.
TEST_F(StoreTest, OddRowsReadAsAbsentEachLoggedWithItsKeyAndTheRestIsKept) {
    {
        ProfileStore s(db_path);
        s.set_int("money", 5000);
        s.set_float("music_value", 100.0f);
        s.set_text("second_launch", "1");
    }
    // Each row breaks one rule. A float must be its 32 bits in ivalue, from 0 to 4294967295: -5 is
    // below that, 2143289344 is a NaN and 4286578688 is minus infinity. An int must fit 32 bits,
    // and 4294967296 is 2 to the 32nd, one more than even an unsigned one holds. The known kinds
    // are 0, 1 and 2.
    const struct {
        const char* key;
        const char* row;  // kind, ivalue, fvalue, tvalue
        const char* logged;
    } cases[] = {
        {"resolution", "1, 2143289344, NULL, NULL", "key 'resolution' of kind float holds no number"},  // NaN bits
        {"sound_value", "1, 4286578688, NULL, NULL", "key 'sound_value' of kind float holds an infinity"},
        {"slider_value", "1, -5, NULL, NULL", "key 'slider_value' of kind float holds no 32 bits"},
        {"lvl_engine", "0, 'three', NULL, NULL", "key 'lvl_engine' of kind int holds no 32-bit integer"},
        {"gc_money", "0, 4294967296, NULL, NULL", "key 'gc_money' of kind int holds no 32-bit integer"},
        {"lvl_tire", "0, 2.5, NULL, NULL", "key 'lvl_tire' of kind int holds no 32-bit integer"},
        {"language", "2, NULL, NULL, NULL", "key 'language' of kind text holds no text"},
        {"odd", "7, 1, NULL, NULL", "key 'odd' is of an unknown kind"},
        {"kindless", "'int', 1, NULL, NULL", "key 'kindless' is of an unknown kind"},
    };
    {
        RawDb raw(db_path);
        for (const auto& c : cases)
            raw.exec(std::string("INSERT INTO profile(key, kind, ivalue, fvalue, tvalue) VALUES('") + c.key + "', " +
                     c.row + ")");
        raw.exec("INSERT INTO profile(key, kind, ivalue) VALUES(x'6b6579', 0, 1)");  // a key that is no text
    }
    {
        ProfileStore s(db_path);
        EXPECT_TRUE(s.persistent());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(count_lines(c.logged), 1);
            EXPECT_EQ(s.all().count(c.key), 0u);
        }
        EXPECT_EQ(count_lines("key 'key' is not a text"), 1);
        // Nine odd rows and the key that is no text make ten errors, one each.
        EXPECT_EQ(Log::error_count(), static_cast<int>(std::size(cases)) + 1);
        EXPECT_EQ(s.get_float("resolution"), 0.0f);  // absent: the empty value, never NaN
        EXPECT_EQ(s.get_int("gc_money"), 0);
        EXPECT_EQ(s.get_int("money"), 5000);
        EXPECT_EQ(s.get_float("music_value"), 100.0f);
        EXPECT_EQ(s.get_text("second_launch"), "1");
        EXPECT_EQ(s.all().size(), 3u);
        s.set_float("resolution", 0.4f);  // a write puts a readable value in its place
    }
    EXPECT_TRUE(moved_aside(db_path).empty());
    Log::clear_capture();
    ProfileStore s(db_path);
    EXPECT_EQ(s.get_float("resolution"), 0.4f);
    EXPECT_EQ(count_lines("resolution"), 0);
    EXPECT_EQ(count_lines("lvl_engine"), 1);  // the others stay as they were
}

// ---- two copies, read-only places ----

TEST_F(StoreTest, ASecondCopyOfTheGameReadsTheProfileSaysSoOnceAndNeverWritesIt) {
    {
        ProfileStore first(db_path);
        first.set_int("money", 5000);
        // The child opens its own store while first is still open and holds the profile's lock.
        const std::string second = in_child([&]() -> std::string {
            ProfileStore s(db_path);
            if (s.persistent()) return "the second copy would write";
            if (s.get_int("money") != 5000) return "the second copy did not read the money";
            s.set_int("money", 9100);  // its race's winnings stay with it
            s.delete_all();
            // Checked after the write and the delete, so neither of them may add a second line.
            if (Log::error_count() != 1 ||
                count_lines(db_path + " is in use by another copy of the game; playing on its stored values, "
                                      "progress will not be saved") != 1)
                return "log:\n" + captured_log();
            return "";
        });
        EXPECT_EQ(second, "");
        first.set_int("gc_win", 1);  // the first copy keeps writing
        ProfileStore dump(db_path, ProfileStore::Access::read);  // --dump-profile reads alongside, silently
        EXPECT_EQ(dump.get_int("gc_win"), 1);
        EXPECT_EQ(dump.get_int("money"), 5000);
        // The child logged into its own copy of the log, so the parent's count covers first and
        // dump alone.
        EXPECT_EQ(Log::error_count(), 0);
    }
    RawDb raw(db_path);
    EXPECT_EQ(raw.value("SELECT ivalue FROM profile WHERE key = 'money'"), 5000);
    // money and gc_win; the child's delete_all() emptied its own memory alone.
    EXPECT_EQ(raw.rows(), 2);
    ProfileStore next(db_path);  // the lock went with the first copy
    EXPECT_TRUE(next.persistent());
}

TEST_F(StoreTest, AProfileInAReadOnlyPlaceIsPlayedOnAndLeftAsItIs) {
    const struct {
        const char* what;
        fs::perms folder, file;
        const char* logged;
    } cases[] = {
        {"read-only folder", fs::perms(0555), fs::perms(0644), "is in a read-only folder"},
        {"read-only file", fs::perms(0777), fs::perms(0444), "is read-only"},
    };
    // mkdtemp() makes the folder for its owner only. The child may run as nobody and must be able
    // to pass through it.
    fs::permissions(dir.path(), fs::perms(0755));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir.path() / c.what;
        const std::string path = (folder / "profile.db").string();
        fs::create_directories(folder);
        {
            ProfileStore s(path);
            s.set_int("money", 7300);
            s.set_float("resolution", 0.5f);
        }
        // Removed so that a store in the read-only folder finds no lock file and cannot create one
        // either.
        fs::remove(path + ".lock");
        ASSERT_FALSE(fs::exists(path + "-wal"));  // closed cleanly: a WAL file without its side files
        const std::string bytes = read_file(path);
        fs::permissions(path, c.file);
        fs::permissions(folder, c.folder);
        const std::string result = in_child([&]() -> std::string {
            // The group is given up before the user: once the user is no longer root, the group
            // could not be changed.
            if (!drop_root()) return "skip";
            ProfileStore s(path);
            if (s.persistent()) return "it would write";
            if (s.get_int("money") != 7300 || s.get_float("resolution") != 0.5f) return "it did not read the values";
            s.set_int("money", 1);
            s.delete_all();
            if (Log::error_count() != 1 ||
                count_lines(path + " " + c.logged + "; playing on its stored values, progress will not be saved") != 1)
                return "log:\n" + captured_log();
            return "";
        });
        // Writable again before a check can leave the test, so that TempDir can remove the folder.
        fs::permissions(folder, fs::perms(0755));
        if (result == "skip") GTEST_SKIP() << "cannot leave root here";
        EXPECT_EQ(result, "");
        // Bytes, not values: even a rewrite that keeps the same data could show here.
        EXPECT_EQ(read_file(path), bytes);
        EXPECT_TRUE(moved_aside(path).empty());
        if (c.folder == fs::perms(0555)) {
            EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);  // no lock, journal or side file
        }
        ProfileStore dump(path, ProfileStore::Access::read);
        EXPECT_EQ(dump.get_int("money"), 7300);
    }
}

TEST_F(StoreTest, ReadAccessNeitherCreatesNorMovesAFile) {
    {
        // An absent file gives an empty store, and persistent() is false because read access does
        // not write.
        ProfileStore absent(db_path, ProfileStore::Access::read);
        EXPECT_TRUE(absent.all().empty());
        EXPECT_FALSE(absent.persistent());
    }
    EXPECT_FALSE(fs::exists(db_path));
    write_file(db_path, "not a database at all, and long enough to be looked at as one...............");
    ProfileStore garbage(db_path, ProfileStore::Access::read);
    EXPECT_TRUE(garbage.all().empty());
    EXPECT_EQ(count_lines("profile store: cannot read " + db_path), 1);
    EXPECT_TRUE(moved_aside(db_path).empty());
}

TEST_F(StoreTest, TruncatedFileIsMovedAside) {
    {
        ProfileStore s(db_path);
        s.begin_batch();
        // 3000 texts of 100 bytes fill many pages, so a cut at half or a fifth falls among the
        // data.
        for (int i = 0; i < 3000; ++i) s.set_text(numbered("key", i), std::string(100, 'a' + i % 26));
        s.commit_batch();
    }
    ASSERT_FALSE(fs::exists(db_path + "-wal"));  // closing checkpointed everything into the file
    const auto size = fs::file_size(db_path);
    ASSERT_GT(size, 100000u);
    // The cuts leave half, a fifth and 60 bytes. An SQLite header takes 100 bytes, so the last
    // file does not even hold that.
    for (const std::uintmax_t keep : {size / 2, size / 5, std::uintmax_t{60}}) {
        SCOPED_TRACE(keep);
        {
            ProfileStore s(db_path);
            // From the second pass on, only a small fresh store is left here, so it is filled
            // again to give the next cut a full-sized file.
            s.set_int("money", 1);
            s.begin_batch();
            for (int i = 0; i < 3000; ++i) s.set_text(numbered("key", i), std::string(100, 'a' + i % 26));
            s.commit_batch();
        }
        fs::resize_file(db_path, keep);
        Log::clear_capture();
        ProfileStore s(db_path);
        EXPECT_TRUE(s.persistent());
        EXPECT_TRUE(s.all().empty());
        EXPECT_EQ(count_lines("is not a readable store"), 1);
        EXPECT_EQ(Log::error_count(), 1);
        s.set_int("fresh", 1);
    }
    EXPECT_EQ(moved_aside(db_path).size(), 3u);
}

TEST_F(StoreTest, EmptyFileStartsAFreshStoreSilently) {
    // SQLite takes a file of zero bytes as a new, empty database, so nothing is moved or logged.
    write_file(db_path, "");
    {
        ProfileStore s(db_path);
        EXPECT_TRUE(s.persistent());
        s.set_int("money", 3);
    }
    EXPECT_EQ(Log::error_count(), 0);
    EXPECT_TRUE(moved_aside(db_path).empty());
    ProfileStore s(db_path);
    EXPECT_EQ(s.get_int("money"), 3);
}

// ---- locations ----

TEST_F(StoreTest, CreatesMissingParentFolders) {
    const std::string deep = dir.file("a/b/c/profile.db");
    {
        ProfileStore s(deep);
        EXPECT_TRUE(s.persistent());
        s.set_int("money", 5);
    }
    EXPECT_TRUE(fs::is_regular_file(deep));
    ProfileStore s(deep);
    EXPECT_EQ(s.get_int("money"), 5);
    EXPECT_EQ(Log::error_count(), 0);
}

TEST_F(StoreTest, UnusableLocationKeepsWorkingInMemory) {
    write_file(dir.file("plain_file"), "x");
    ProfileStore s(dir.file("plain_file/sub/profile.db"));  // the "folder" is a file
    EXPECT_FALSE(s.persistent());
    EXPECT_EQ(Log::error_count(), 1);
    EXPECT_EQ(count_lines("keeping the profile in memory only"), 1);
    // Writes, a batch and a delete all work on the values in memory, and none of them logs a
    // second error.
    s.set_int("money", 5000);
    s.set_float("sound_value", 80.0f);
    s.begin_batch();
    s.set_text("language", "eng");
    s.commit_batch();
    s.delete_all();
    s.set_int("money", 7);
    EXPECT_EQ(s.get_int("money"), 7);
    EXPECT_EQ(read_file(dir.file("plain_file")), "x");
    EXPECT_EQ(Log::error_count(), 1);
}

TEST_F(StoreTest, PathThatIsAFolderIsLeftAlone) {
    fs::create_directories(db_path);
    // A folder could be renamed like a bad file; the file inside shows that it stays where it is.
    write_file(db_path + "/keep", "k");
    ProfileStore s(db_path);
    EXPECT_FALSE(s.persistent());
    EXPECT_EQ(count_lines("keeping the profile in memory only"), 1);
    EXPECT_TRUE(moved_aside(db_path).empty());
    EXPECT_EQ(read_file(db_path + "/keep"), "k");
    s.set_int("a", 1);
    EXPECT_EQ(s.get_int("a"), 1);
}

// ---- JSON ----

TEST_F(StoreTest, JsonIsSortedAndEscaped) {
    ProfileStore s(db_path);
    // JSON requires escapes for quotes, backslashes and control characters below 0x20; the slash
    // and 0x7f may stand as they are.
    s.set_text("b", "quote \" backslash \\ slash / nl \n tab \t cr \r bell \x07 unit \x1f del \x7f");
    s.set_text("a", "\xe4\xb8\xad\xe6\x96\x87 \xc3\xa9");
    s.set_int("Z", -1);
    s.set_float("c", 0.4f);
    s.set_float("d", 100.0f);
    s.set_float("e", -0.0f);
    s.set_text("k\"ey\n", "");
    // Keys sort by byte, so Z (0x5a) comes before a (0x61). Floats print in a short form that
    // reads back the same, 0.4 rather than 0.4000000059604645, and whole ones keep their .0.
    EXPECT_EQ(s.to_json(),
              "{"
              "\"Z\":{\"kind\":\"int\",\"value\":-1},"
              "\"a\":{\"kind\":\"text\",\"value\":\"\xe4\xb8\xad\xe6\x96\x87 \xc3\xa9\"},"
              "\"b\":{\"kind\":\"text\",\"value\":"
              "\"quote \\\" backslash \\\\ slash / nl \\n tab \\t cr \\r bell \\u0007 unit \\u001f del \x7f\"},"
              "\"c\":{\"kind\":\"float\",\"value\":0.4},"
              "\"d\":{\"kind\":\"float\",\"value\":100.0},"
              "\"e\":{\"kind\":\"float\",\"value\":-0.0},"
              "\"k\\\"ey\\n\":{\"kind\":\"text\",\"value\":\"\"}"
              "}");
}

TEST_F(StoreTest, JsonFloatsReadBackBitExact) {
    ProfileStore s(db_path);
    std::vector<float> floats;
    // The whole part stays below 1000003, under 2 to the 24th, so a float holds it exactly;
    // ldexp() then only shifts the exponent, by -60 to 19. For i = 1 this is 7919 times 2 to the
    // -59th.
    for (int i = 0; i < 1000; ++i) floats.push_back(std::ldexp(static_cast<float>(i * 7919 % 1000003), i % 80 - 60));
    floats.push_back(std::numeric_limits<float>::denorm_min());
    floats.push_back(FLT_MAX);
    floats.push_back(0.1f);
    floats.push_back(1.0f / 3.0f);
    for (std::size_t i = 0; i < floats.size(); ++i) s.set_float(numbered("f", i), floats[i]);
    s.set_float("nan", std::nanf(""));
    s.set_text("bad utf8", "\xff\xfe ok");
    const auto j = nlohmann::json::parse(s.to_json());
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const auto& e = j.at(numbered("f", i));
        ASSERT_EQ(e.at("kind"), "float");
        EXPECT_EQ(bits(e.at("value").get<float>()), bits(floats[i])) << floats[i];
    }
    EXPECT_TRUE(j.at("nan").at("value").is_null());  // JSON has no NaN
    // Each of the two invalid bytes becomes one replacement character, and the valid rest is kept.
    EXPECT_EQ(j.at("bad utf8").at("value"), "\xef\xbf\xbd\xef\xbf\xbd ok");  // U+FFFD, no throw
    EXPECT_EQ(ProfileStore(dir.file("empty.db")).to_json(), "{}");
}

// ---- the game's store, default folder ----

TEST_F(StoreTest, ProcessWideProfile) {
    EXPECT_FALSE(sl::has_profile());
    {
        ProfileStore s(db_path);
        // The process-wide pointer does not own the store; here it has to be dropped when the
        // store is destroyed at the end of the scope.
        sl::set_profile(&s);
        EXPECT_TRUE(sl::has_profile());
        EXPECT_EQ(&sl::profile(), &s);
        sl::profile().set_int("money", 9);
        EXPECT_EQ(s.get_int("money"), 9);
    }
    EXPECT_FALSE(sl::has_profile()) << "a destroyed store must not stay the game's store";
    ProfileStore a(db_path);
    sl::set_profile(&a);
    sl::set_profile(nullptr);
    EXPECT_FALSE(sl::has_profile());
}

// No fixture: the death test's child dies before it could remove a temp folder.
TEST(StoreProfile, ProfileWithoutAStoreIsAProgrammingError) {
    // The threadsafe style starts the test program again for the child instead of only forking it,
    // so this test must be able to run alone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(sl::profile(), "profile\\(\\) called before set_profile\\(\\)");
}

// Puts an environment variable back at the end of its scope, to its old value or to unset. The old
// value is copied because the pointer from getenv() may not survive a setenv(), while the name is
// kept as a pointer and must outlive the object.
class EnvVar {
public:
    explicit EnvVar(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Null removes the variable; an empty string leaves it set but empty, which is another case
    // for the reader.
    void set(const char* v) { v ? setenv(name_, v, 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StoreDataDir, FollowsXdgThenHome) {
    EnvVar xdg("XDG_DATA_HOME"), home("HOME");
    home.set("/home/player");
    xdg.set("/data/xdg");
    EXPECT_EQ(sl::default_data_dir(), "/data/xdg/scrapline");
    // Set but empty counts as unset, so HOME decides.
    xdg.set("");
    EXPECT_EQ(sl::default_data_dir(), "/home/player/.local/share/scrapline");
    xdg.set(nullptr);
    EXPECT_EQ(sl::default_data_dir(), "/home/player/.local/share/scrapline");
    xdg.set("relative/dir");  // the XDG rule: a relative path is invalid and ignored
    EXPECT_EQ(sl::default_data_dir(), "/home/player/.local/share/scrapline");
}

}  // namespace
