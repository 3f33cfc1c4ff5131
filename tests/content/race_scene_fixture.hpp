/*
 * Gives each test its own engine, profile database and folder, and clears them away afterwards.
 * The profile is set before the engine is made and outlives it, so code that runs while the engine
 * shuts down can still reach it; the folder goes last because the database lies in it.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "content/race_scenes.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/store/profile_store.hpp"

// A headless engine with physics, a fresh profile in a temporary folder and
// the race scenes registered.
class RaceSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side from sharing a
        // database.
        dir_ = std::filesystem::temp_directory_path() /
               ("sl_content_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        store_ = std::make_unique<sl::ProfileStore>((dir_ / "profile.db").string());
        sl::set_profile(store_.get());
        // With a fixed seed, random draws repeat from run to run.
        sl::Random::seed(7);
        engine_ = std::make_unique<sl::Engine>(true);
        engine_->add_system(std::make_unique<sl::PhysicsSystem>());
        sl::register_race_scenes(*engine_);
        sl::Log::set_echo(false);
        sl::Log::clear_capture();
    }
    void TearDown() override {
        engine_.reset();
        sl::set_profile(nullptr);
        store_.reset();
        sl::Log::set_echo(true);
        std::error_code ec;
        // With an error code, a folder that can't be removed doesn't throw out of TearDown.
        std::filesystem::remove_all(dir_, ec);
    }

    sl::Engine& engine() { return *engine_; }
    sl::Scene& scene() { return engine_->scene(); }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<sl::ProfileStore> store_;
    std::unique_ptr<sl::Engine> engine_;
};
