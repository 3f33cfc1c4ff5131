#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "content/menu_templates.hpp"
#include "foundation/gui_fixture.hpp"
#include "foundation/message_host.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"

namespace sl::testing_menus {

// Whether a log line since the last clear holds `part`.
inline bool logged(const std::string& part) {
    const auto& lines = Log::captured();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// A host that opens dialogs and keeps every answer it was sent.
struct probe_host : Behaviour, message_host {
    std::vector<std::string> answers;
    void message_result(std::string value) {
        answers.push_back(value);
        message_host::message_result(std::move(value));
    }
    const MessageTable& messages() const override {
        static const MessageTable table{message_result_entry<probe_host>()};
        return table;
    }
};

// The GUI fixture with the game's dialog templates and a host.
class MenusFixture : public testing_gui::GuiFixture {
protected:
    MenusFixture() {
        register_menu_templates(e.templates());
        host = &make<probe_host>("host");
        host->message = Template(menu_templates::message);
    }

    void open(const std::string& text, int mode) { ASSERT_TRUE(host->open_message(host->object(), text, mode)); }
    std::size_t dialog_objects() { return e.scene().find_all_with_tag("tag_message").size(); }
    template <class T>
    T* find_script() {
        auto all = e.scene().template find_all<T>();
        return all.empty() ? nullptr : all.front();
    }
    // A click in the middle of a GUI rectangle, on its own frame.
    void click_at(const Rect& r) {
        point(r.x + r.width / 2, r.y + r.height / 2);
        click();
        frame();
        unclick();
    }

    probe_host* host = nullptr;
};

}  // namespace sl::testing_menus
