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
    // The hooks the loop calls on every behaviour each step or frame. One a
    // class leaves as it is marks itself idle when first called, and the
    // loop calls it no more.
    enum Hook : unsigned { hook_fixed_update = 1, hook_update = 2, hook_on_gui = 4 };

    virtual void awake() {}
    virtual void start() {}  // creation step: once, before the first step or frame
    virtual void fixed_update() { idle_ |= hook_fixed_update; }
    virtual void update() { idle_ |= hook_update; }
    virtual void on_gui(Gui&) { idle_ |= hook_on_gui; }
    virtual void on_collision_stay(const Collision&) {}
    virtual void on_trigger_stay(Collider&) {}
    virtual void on_destroy() {}
    virtual void on_application_quit() {}

    virtual const MessageTable& messages() const;

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool idle(Hook h) const { return (idle_ & h) != 0; }

private:
    friend class Scene;
    bool awoken_ = false;
    bool started_ = false;
    unsigned idle_ = 0;
};

}  // namespace sl
