// What an installed game keeps on the player's disk: the log file and its
// rotation, screenshots that never replace a file, the folders XDG names.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/command_line.hpp"
#include "platform/app/log_file.hpp"
#include "platform/app/screenshot_file.hpp"
#include "platform/core/log.hpp"
#include "platform/core/user_dirs.hpp"

using namespace sl;
namespace fs = std::filesystem;

namespace {

// A fresh folder for one test, removed with its contents when the test's scope ends, also after a
// failed ASSERT.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer that
        // belongs to the string.
        std::string tmpl = (fs::temp_directory_path() / "sl_install_XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path = tmpl;
    }
    ~TempDir() {
        // With an error_code a failed removal is ignored; an exception leaving a destructor would
        // end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// the same to the caller.
std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sets an environment variable for one scope, then puts the old value back.
struct ScopedEnv {
    std::string name;
    // Empty means the variable was not set, which differs from set to an empty string; the
    // destructor unsets it in the first case.
    std::optional<std::string> old;
    // The old value is copied before the change, because setenv may invalidate the pointer getenv
    // returned. A null value unsets the variable for the scope.
    ScopedEnv(std::string n, const char* value) : name(std::move(n)) {
        if (const char* v = std::getenv(name.c_str())) old = v;
        if (value) ::setenv(name.c_str(), value, 1);
        else ::unsetenv(name.c_str());
    }
    ~ScopedEnv() {
        if (old) ::setenv(name.c_str(), old->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
};

// Each pass opens and closes one log, and opening moves the previous one to .1. After three runs
// the log holds the third, .1 holds the second, and the first is gone.
TEST(LogFile, KeepsThisRunAndTheOneBefore) {
    TempDir dir;
    Log::set_echo(false);
    for (const char* run : {"first run", "second run", "third run"}) {
        const LogFile file(dir.path.string(), {"--seed", run});
        ASSERT_TRUE(file.is_open());
        Log::info(std::string("line of the ") + run);
        Log::error("bad thing");
    }
    // The last LogFile went out of scope with the loop, so this line must not reach any file.
    Log::info("after the file closed");
    Log::set_echo(true);
    const std::string last = read(dir.path / "scrapline.log"), before = read(dir.path / "scrapline.log.1");
    // rfind from position 0 tests that the text starts with this.
    EXPECT_EQ(last.rfind(version_text() + ", started ", 0), 0u) << last;
    EXPECT_NE(last.find("options: --seed third run\n"), std::string::npos);
    EXPECT_NE(last.find("line of the third run\nerror: bad thing\n"), std::string::npos);
    EXPECT_EQ(last.find("second run"), std::string::npos);
    EXPECT_EQ(last.find("after the file closed"), std::string::npos);
    EXPECT_NE(before.find("line of the second run"), std::string::npos);
    EXPECT_EQ(before.find("first run"), std::string::npos) << "only one old log is kept";
    EXPECT_FALSE(fs::exists(dir.path / "scrapline.log.2"));
}

// Nine lines make 99 bytes, still under the limit of 100, so the tenth is written whole. One
// notice follows and the other 40 lines are dropped, which gives 11 line ends.
TEST(LogFile, StopsGrowingAtItsLimit) {
    TempDir dir;
    std::FILE* f = std::fopen((dir.path / "log").c_str(), "w");
    ASSERT_TRUE(f);
    Log::set_echo(false);
    Log::set_file(f, 100);
    for (int i = 0; i < 50; ++i) Log::info("0123456789");  // 11 bytes a line
    // Detached before fclose, so that Log is not left holding a closed stream.
    Log::set_file(nullptr);
    Log::set_echo(true);
    std::fclose(f);
    const std::string text = read(dir.path / "log");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10 + 1) << text;
    EXPECT_NE(text.find("log file full"), std::string::npos);
}

// The verbose switch decides only whether plain lines reach stderr; warnings and errors appear
// there in both passes. The file gets all 3 lines each time, hence 6.
TEST(LogFile, StderrShowsWarningsAndErrorsWhileTheFileKeepsEveryLine) {
    TempDir dir;
    std::FILE* f = std::fopen((dir.path / "log").c_str(), "w");
    ASSERT_TRUE(f);
    Log::set_file(f);
    for (const bool verbose : {false, true}) {
        Log::set_stderr_all(verbose);
        // Captured anew in each pass, so err holds the lines of that pass only.
        testing::internal::CaptureStderr();
        Log::info("button state: pressed");
        Log::warning("audio: the game runs silent");
        Log::error("profile store: cannot read p.db");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("button state") != std::string::npos, verbose) << err;
        EXPECT_NE(err.find("warning: audio: the game runs silent\n"), std::string::npos) << err;
        EXPECT_NE(err.find("error: profile store: cannot read p.db\n"), std::string::npos) << err;
    }
    Log::set_file(nullptr);
    std::fclose(f);
    const std::string text = read(dir.path / "log");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6) << text;
    EXPECT_NE(text.find("button state: pressed"), std::string::npos);
}

// Folders cannot be made under /proc, not even by root, so the failure does not depend on who runs
// the test. The constructor does not throw; it leaves the file closed and writes a single line to
// stderr.
TEST(LogFile, AFolderThatCannotBeMadeCostsOnlyTheFile) {
    testing::internal::CaptureStderr();
    const LogFile file("/proc/no-such-place/scrapline", {});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(err.rfind("scrapline: no log file: cannot make the folder /proc/no-such-place/scrapline", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// An explicit data folder wins over the environment. Without it XDG_STATE_HOME is used, and when
// that is unset, empty or relative, the default below HOME.
TEST(LogFile, LivesInTheDataDirOrTheXdgStateFolder) {
    AppOptions o;
    o.data_dir = "/tmp/d";
    EXPECT_EQ(log_dir(o), "/tmp/d");
    o.data_dir.clear();
    {
        const ScopedEnv state("XDG_STATE_HOME", "/var/state");
        EXPECT_EQ(log_dir(o), "/var/state/scrapline");
    }
    const ScopedEnv home("HOME", "/home/ann");
    // The cast gives the list one element type, as nullptr alone would not match the strings.
    for (const char* invalid : {static_cast<const char*>(nullptr), "", "relative/state"}) {
        const ScopedEnv state("XDG_STATE_HOME", invalid);
        EXPECT_EQ(log_dir(o), "/home/ann/.local/state/scrapline");
    }
}

// A tm counts years from 1900 and months from 0, so month 0 prints as 01. Single digits are
// padded, which makes the names sort by time.
TEST(ScreenshotFile, NamedByTheLocalTime) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    EXPECT_EQ(screenshot_name(t), "scrapline-20260105-070809.png");
}

// A taken name gets -2, then -3, before the extension, and the returned path says which was used.
// The contents differ in length and bytes, so the reads below show that no earlier file was
// touched.
TEST(ScreenshotFile, NeverReplacesAFile) {
    TempDir dir;
    const fs::path shots = dir.path / "Pictures" / "new";  // made when missing
    const std::vector<unsigned char> a{1, 2, 3}, b{4, 5}, c{6};
    std::string error;
    EXPECT_EQ(write_new_file(shots.string(), "s.png", a, error), (shots / "s.png").string()) << error;
    EXPECT_EQ(write_new_file(shots.string(), "s.png", b, error), (shots / "s-2.png").string()) << error;
    EXPECT_EQ(write_new_file(shots.string(), "s.png", c, error), (shots / "s-3.png").string()) << error;
    EXPECT_EQ(read(shots / "s.png"), std::string("\1\2\3"));
    EXPECT_EQ(read(shots / "s-2.png"), std::string("\4\5"));
    EXPECT_EQ(read(shots / "s-3.png"), std::string("\6"));
}

// An empty path is the sign of failure, with the reason in error. Two causes are tried: a folder
// that cannot be made, and a path that is already a regular file.
TEST(ScreenshotFile, AnUnwritableFolderSaysWhy) {
    std::string error;
    EXPECT_EQ(write_new_file("/proc/no-such-place", "s.png", std::vector<unsigned char>{1}, error), "");
    EXPECT_NE(error.find("/proc/no-such-place"), std::string::npos) << error;
    TempDir dir;
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // call below.
    std::ofstream(dir.path / "file") << "x";  // a file where the folder should be
    EXPECT_EQ(write_new_file((dir.path / "file").string(), "s.png", std::vector<unsigned char>{1}, error), "");
    EXPECT_FALSE(error.empty());
}

TEST(UserDirs, PicturesFolderAsXdgUserDirSaysIt) {
    const std::string file = "# written by xdg-user-dirs-update\n"
                             "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                             "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
                             "XDG_MUSIC_DIR=\"/srv/music\"\n"
                             "XDG_VIDEOS_DIR=\"relative\"\n"
                             "XDG_BROKEN_DIR=\"$HOME/no-close\n";
    // $HOME is replaced by the folder passed in, not by the environment. A relative path, a
    // missing closing quote and a key that is not listed give an empty string.
    EXPECT_EQ(user_dirs_entry(file, "XDG_PICTURES_DIR", "/home/ann"), "/home/ann/Bilder");
    EXPECT_EQ(user_dirs_entry(file, "XDG_MUSIC_DIR", "/home/ann"), "/srv/music");
    EXPECT_EQ(user_dirs_entry(file, "XDG_VIDEOS_DIR", "/home/ann"), "") << "not absolute";
    EXPECT_EQ(user_dirs_entry(file, "XDG_BROKEN_DIR", "/home/ann"), "");
    EXPECT_EQ(user_dirs_entry(file, "XDG_TEMPLATES_DIR", "/home/ann"), "");

    TempDir dir;
    // HOME and the config folder both point into the temporary folder, so the real settings of
    // whoever runs the test play no part. The guards are declared after dir and so restore the
    // variables before the folder is removed.
    const ScopedEnv home("HOME", (dir.path / "home").c_str());
    const ScopedEnv config("XDG_CONFIG_HOME", (dir.path / "config").c_str());
    EXPECT_EQ(pictures_dir(), (dir.path / "home" / "Pictures").string()) << "no user-dirs.dirs";
    fs::create_directories(dir.path / "config");
    // The second call has to see this new file, so pictures_dir must not remember its earlier
    // answer.
    std::ofstream(dir.path / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Shots\"\n";
    EXPECT_EQ(pictures_dir(), (dir.path / "home" / "Shots").string());
}

}  // namespace
