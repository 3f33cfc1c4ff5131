#pragma once
#include "platform/core/component.hpp"
#include "platform/core/message_table.hpp"

namespace sl {

class Gui;
class Collider;
struct Collision;

// A game script: public fields and optional hooks the loop calls.
class Behaviour : public Component {
public:
    virtual void awake() {}
    virtual void start() {}  // creation step: once, before the first step or frame
    virtual void fixed_update() {}
    virtual void update() {}
    virtual void on_gui(Gui&) {}
    virtual void on_collision_stay(const Collision&) {}
    virtual void on_trigger_stay(Collider&) {}
    virtual void on_destroy() {}
    virtual void on_application_quit() {}

    virtual const MessageTable& messages() const;

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class Scene;
    bool awoken_ = false;
    bool started_ = false;
};

}  // namespace sl
