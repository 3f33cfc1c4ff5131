#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/gui/gui_system.hpp"
#include "platform/store/profile_store.hpp"

namespace sl::testing_gui {

// A profile file in a fresh temporary folder, removed afterwards.
struct TempProfile {
    std::filesystem::path dir;
    std::unique_ptr<ProfileStore> store;
    TempProfile() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "sl_foundation_XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        dir = tmpl;
        store = std::make_unique<ProfileStore>((dir / "profile.db").string());
        set_profile(store.get());
    }
    ~TempProfile() {
        set_profile(nullptr);
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// A headless engine with the GUI recorder and a profile, on a 1000 x 500 screen.
// Positions given to the helpers are GUI coordinates (top left, y down).
class GuiFixture : public ::testing::Test {
protected:
    GuiFixture() {
        Log::set_echo(false);
        Log::clear_capture();
        e.screen.width = 1000;
        e.screen.height = 500;
        e.add_system(std::make_unique<GuiSystem>());
    }
    ~GuiFixture() override { Log::set_echo(true); }

    template <class T, class... A>
    T& make(const std::string& name, A&&... args) {
        return e.scene().create(name).add<T>(std::forward<A>(args)...);
    }

    void frame() { e.frame(1.0 / 60.0); }
    void frames(int n) {
        for (int k = 0; k < n; ++k) frame();
    }

    float raw_y(float gui_y) const { return static_cast<float>(e.screen.height) - gui_y; }

    // A touch with this id, in this phase, at a GUI position (added or updated).
    void touch(int id, float gx, float gy, TouchPhase phase) {
        for (auto& t : e.input.touches)
            if (t.id == id) {
                t = Touch{id, gx, raw_y(gy), phase};
                return;
            }
        e.input.touches.push_back(Touch{id, gx, raw_y(gy), phase});
    }
    void point(float gx, float gy) {
        e.input.pointer_x = gx;
        e.input.pointer_y = raw_y(gy);
    }
    void click() { e.input.pointer_down = e.input.pointer_held = true; }
    void unclick() {
        e.input.pointer_held = false;
        e.input.pointer_up = true;
    }

    const std::vector<GuiCommand>& drawn() { return e.system<GuiSystem>()->gui().commands(); }
    std::vector<const GuiCommand*> drawn_with(const std::string& texture) {
        std::vector<const GuiCommand*> out;
        for (const auto& c : drawn())
            if (c.texture.name == texture) out.push_back(&c);
        return out;
    }

    Engine e;
    TempProfile profile_file;
};

}  // namespace sl::testing_gui
