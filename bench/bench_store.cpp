// The profile store's costs: a committed write of a changing value (what a
// dragged slider pays each frame), a skipped identical write (a slider held
// still), a read, a batch, opening a store of the game's size, and, for
// comparison, the same committed write with synchronous=FULL (an fsync per
// write), which the store does not use.
//
// The files go to a folder under $TMPDIR (or /tmp): point TMPDIR at the disk
// that matters.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/core/log.hpp"
#include "platform/store/profile_store.hpp"

namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "sl_bench_store_XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// The first-launch profile: about the game's 100 keys.
void fill_like_the_game(sl::ProfileStore& s) {
    s.begin_batch();
    for (const char* k : {"gc_death", "gc_enemy_death", "gc_money", "gc_lose", "gc_win", "car_cost", "camera_view",
                          "lvl_armor", "lvl_hydra", "lvl_tire", "lvl_engine", "first_blood", "invisibility",
                          "invisibility2", "invisibility3", "king_of_the_beach", "game_completed",
                          "destruction_master", "weapon_maniac", "money_bag", "upgrades_maniac"})
        s.set_int(k, 0);
    s.set_int("money", 5000);
    s.set_int("car_number", -1);
    s.set_int("pre_car_number", -1);
    s.set_int("lvl_weapon", 3);
    s.set_int("lvl_nitro", 3);
    s.set_float("resolution", 0.4f);
    s.set_float("music_value", 100.0f);
    s.set_float("sound_value", 80.0f);
    s.set_float("screen_mode", 1.0f);
    s.set_text("second_launch", "1");
    s.set_text("language", "eng");
    for (int n = 0; n < 30; ++n) {
        s.set_text("time_for_event" + std::to_string(n), "NOTHING");
        s.set_text("score_for_event" + std::to_string(n), "NOTHING");
    }
    s.commit_batch();
}

void BM_WriteChangingFloat(benchmark::State& state) {
    TempDir dir;
    sl::ProfileStore s(dir.file("profile.db"));
    fill_like_the_game(s);
    float v = 0.0f;
    for (auto _ : state) {
        v = v < 1.0f ? v + 0.001f : 0.0f;
        s.set_float("slider_value", v);  // a new value every time: one committed transaction
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteChangingFloat);

void BM_WriteChangingText(benchmark::State& state) {
    TempDir dir;
    sl::ProfileStore s(dir.file("profile.db"));
    fill_like_the_game(s);
    int n = 0;
    for (auto _ : state) s.set_text("time_for_event7", "01:2" + std::to_string(n++ % 10) + ".45");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteChangingText);

void BM_WriteIdenticalFloat(benchmark::State& state) {
    TempDir dir;
    sl::ProfileStore s(dir.file("profile.db"));
    fill_like_the_game(s);
    s.set_float("slider_value", 0.5f);
    for (auto _ : state) s.set_float("slider_value", 0.5f);  // skipped: no query
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteIdenticalFloat);

void BM_ReadInt(benchmark::State& state) {
    TempDir dir;
    sl::ProfileStore s(dir.file("profile.db"));
    fill_like_the_game(s);
    const std::string key = "money";
    for (auto _ : state) benchmark::DoNotOptimize(s.get_int(key));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadInt);

void BM_ReadFloatFromLiteralKey(benchmark::State& state) {  // the usual call: a std::string built per read
    TempDir dir;
    sl::ProfileStore s(dir.file("profile.db"));
    fill_like_the_game(s);
    for (auto _ : state) benchmark::DoNotOptimize(s.get_float("sound_value"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadFloatFromLiteralKey);

void BM_ReadText(benchmark::State& state) {
    TempDir dir;
    sl::ProfileStore s(dir.file("profile.db"));
    fill_like_the_game(s);
    const std::string key = "language";
    for (auto _ : state) benchmark::DoNotOptimize(s.get_text(key));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadText);

void BM_BatchOfThreeWrites(benchmark::State& state) {  // selling a car: money, cost, previous car
    TempDir dir;
    sl::ProfileStore s(dir.file("profile.db"));
    fill_like_the_game(s);
    std::int32_t money = 0;
    for (auto _ : state) {
        s.begin_batch();
        s.set_int("money", ++money);
        s.set_int("car_cost", money & 1);
        s.set_int("pre_car_number", money % 5);
        s.commit_batch();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BatchOfThreeWrites);

void BM_OpenGameSizedStore(benchmark::State& state) {
    TempDir dir;
    const std::string path = dir.file("profile.db");
    {
        sl::ProfileStore s(path);
        fill_like_the_game(s);
    }
    for (auto _ : state) {
        sl::ProfileStore s(path);
        benchmark::DoNotOptimize(s.all().size());
    }
}
BENCHMARK(BM_OpenGameSizedStore);

// For comparison only: the same committed write on a plain connection with
// an fsync per commit (synchronous=FULL), which the store does not do.
void BM_RawWriteSynchronousFull(benchmark::State& state) {
    TempDir dir;
    const std::string path = dir.file("raw.db");
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE profile(key TEXT PRIMARY KEY NOT "
                 "NULL, kind INTEGER NOT NULL, ivalue INTEGER, fvalue REAL, tvalue TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO profile VALUES('slider_value', 1, ?1, ?2, NULL)", -1, &put, nullptr);
    std::int64_t n = 0;
    for (auto _ : state) {
        ++n;
        sqlite3_bind_int64(put, 1, n);
        sqlite3_bind_double(put, 2, static_cast<double>(n));
        if (sqlite3_step(put) != SQLITE_DONE) state.SkipWithError("write failed");
        sqlite3_reset(put);
    }
    sqlite3_finalize(put);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawWriteSynchronousFull);

}  // namespace
