#pragma once
#include <string>

#include "foundation/language_copy.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/object.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// A short line on a panel near the top of the screen, above every screen of
// the game, for `seconds` of real time (so it goes in a paused game too),
// fading out at the end; a scene change takes it with the scene.
class timed_notice : public Behaviour, public language_copy {
public:
    static constexpr double fade_seconds = 0.4;

    std::string text;
    double age = 0;  // real seconds shown
    double seconds = 2.5;
    float top = 0.12f;  // of the screen's height: below the race's top buttons
    Texture panel = "ui/notice_panel";
    TextStyle font;

    void update() override;
    void on_gui(Gui& gui) override;

protected:
    // The notice T on the object `name` of `scene` (made when there is
    // none), its language read, showing from the start for `shown`.
    template <class T>
    static T& place(Scene& scene, const char* name, double shown) {
        Object& o = notice_object(scene, name);
        T* notice = o.get<T>();
        if (!notice) notice = &o.add<T>();
        notice->read_language();
        notice->age = 0;
        notice->seconds = shown;
        return *notice;
    }

private:
    // The object `name` of `scene`, made when there is none.
    static Object& notice_object(Scene& scene, const char* name);
};

}  // namespace sl
