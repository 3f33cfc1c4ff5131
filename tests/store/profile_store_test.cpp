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
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~TempDir() {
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
        if (sqlite3_step(s) == SQLITE_ROW) out = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return out;
    }
    std::int64_t rows() { return value("SELECT count(*) FROM profile").value_or(-1); }
    // Changes when another connection commits.
    std::int64_t data_version() { return value("PRAGMA data_version").value_or(-1); }

private:
    sqlite3* db_ = nullptr;
};

std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// prefix + decimal n, as the game builds "time_for_event12". (Not written as
// "literal" + std::to_string(n): GCC 12 gives a false -Wrestrict on that at -O2.)
template <class N>
std::string numbered(const char* prefix, N n) {
    std::string s(prefix);
    s += std::to_string(n);
    return s;
}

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

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::clear_capture(); }
    void TearDown() override { sl::set_profile(nullptr); }
    TempDir dir;
    std::string db_path = dir.file("profile.db");
};

// ---- round trip, reads ----

TEST_F(StoreTest, ThreeKindsRoundTripAcrossReopen) {
    const std::vector<float> floats = {0.4f,
                                       -0.0f,
                                       100.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       FLT_MAX,
                                       -FLT_MIN,
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::bit_cast<float>(0x7fc12345u),   // quiet NaN with a payload
                                       std::bit_cast<float>(0xff800001u)};  // signalling NaN, sign set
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
        EXPECT_EQ(s.all().at("k").index(), 1u);
        s.set_int("j", 3);
        s.set_text("j", "3");
    }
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
    EXPECT_EQ(raw.value("SELECT ivalue FROM profile WHERE key = 'zero'"), 0x80000000LL);
}

// ---- batches ----

TEST_F(StoreTest, BatchIsOneTransaction) {
    ProfileStore s(db_path);
    RawDb raw(db_path);
    s.set_int("before", 1);
    const std::int64_t version = raw.data_version();
    s.begin_batch();
    s.set_int("money", 7000);
    s.set_int("car_cost", 0);
    s.begin_batch();  // nested: counted, the outer commit commits
    s.set_int("pre_car_number", 2);
    s.commit_batch();
    s.set_text("note", "sold");
    // Reads see the batch at once; another connection sees nothing of it yet.
    EXPECT_EQ(s.get_int("money"), 7000);
    EXPECT_EQ(s.get_int("pre_car_number"), 2);
    EXPECT_EQ(raw.rows(), 1);
    EXPECT_EQ(raw.data_version(), version);
    s.commit_batch();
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
    s.commit_batch();
    EXPECT_EQ(count_lines("commit_batch() without begin_batch()"), 1);
    s.set_int("a", 1);  // still committed at once
    EXPECT_EQ(raw.rows(), 1);
}

TEST_F(StoreTest, ClosingInsideABatchCommitsIt) {
    {
        ProfileStore s(db_path);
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
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        return ::testing::AssertionFailure() << "child ended with status " << status;
    return ::testing::AssertionSuccess();
}

TEST_F(StoreTest, SigkillRightAfterAWriteLosesNothing) {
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
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    EXPECT_EQ(c, 'y');
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_TRUE(fs::exists(db_path + "-wal")) << "the killed child should have left its journal";

    ProfileStore s(db_path);
    EXPECT_EQ(Log::error_count(), 0);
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
    for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 131 + 7) & 0xff);
    write_file(db_path, garbage);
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
    write_file(db_path, "second garbage, long enough to be a header of a database file.........................");
    { ProfileStore s(db_path); }
    EXPECT_EQ(moved_aside(db_path).size(), 2u);
    EXPECT_EQ(count_lines("is not a readable store"), 2);
}

TEST_F(StoreTest, ForeignSqliteDatabaseIsMovedAside) {
    {
        RawDb raw(db_path);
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
        raw.exec("PRAGMA application_id = 1234");
    }
    ProfileStore s(db_path);
    EXPECT_TRUE(s.all().empty());
    EXPECT_EQ(count_lines("a foreign SQLite database (application_id 1234)"), 1);
}

TEST_F(StoreTest, RowOfAnUnknownKindMakesTheFileUnreadable) {
    {
        ProfileStore s(db_path);
        s.set_int("money", 1);
    }
    {
        RawDb raw(db_path);
        raw.exec("INSERT INTO profile(key, kind, ivalue) VALUES('odd', 7, 1)");
    }
    ProfileStore s(db_path);
    EXPECT_TRUE(s.all().empty());  // nothing half-loaded
    EXPECT_EQ(count_lines("a table 'profile' holding key 'odd' of an unknown kind"), 1);
    EXPECT_EQ(moved_aside(db_path).size(), 1u);
}

TEST_F(StoreTest, TruncatedFileIsMovedAside) {
    {
        ProfileStore s(db_path);
        s.begin_batch();
        for (int i = 0; i < 3000; ++i) s.set_text(numbered("key", i), std::string(100, 'a' + i % 26));
        s.commit_batch();
    }
    ASSERT_FALSE(fs::exists(db_path + "-wal"));  // closing checkpointed everything into the file
    const auto size = fs::file_size(db_path);
    ASSERT_GT(size, 100000u);
    for (const std::uintmax_t keep : {size / 2, size / 5, std::uintmax_t{60}}) {
        SCOPED_TRACE(keep);
        {
            ProfileStore s(db_path);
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
    s.set_text("b", "quote \" backslash \\ slash / nl \n tab \t cr \r bell \x07 unit \x1f del \x7f");
    s.set_text("a", "\xe4\xb8\xad\xe6\x96\x87 \xc3\xa9");
    s.set_int("Z", -1);
    s.set_float("c", 0.4f);
    s.set_float("d", 100.0f);
    s.set_float("e", -0.0f);
    s.set_text("k\"ey\n", "");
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
    EXPECT_EQ(j.at("bad utf8").at("value"), "\xef\xbf\xbd\xef\xbf\xbd ok");  // U+FFFD, no throw
    EXPECT_EQ(ProfileStore(dir.file("empty.db")).to_json(), "{}");
}

// ---- the game's store, default folder ----

TEST_F(StoreTest, ProcessWideProfile) {
    EXPECT_FALSE(sl::has_profile());
    {
        ProfileStore s(db_path);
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
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(sl::profile(), "profile\\(\\) called before set_profile\\(\\)");
}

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
    xdg.set("");
    EXPECT_EQ(sl::default_data_dir(), "/home/player/.local/share/scrapline");
    xdg.set(nullptr);
    EXPECT_EQ(sl::default_data_dir(), "/home/player/.local/share/scrapline");
    xdg.set("relative/dir");  // the XDG rule: a relative path is invalid and ignored
    EXPECT_EQ(sl::default_data_dir(), "/home/player/.local/share/scrapline");
}

}  // namespace
