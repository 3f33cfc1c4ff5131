#pragma once
#include <cstdint>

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
    int step_interval() const { return step_interval_; }

protected:
    // For a behaviour whose fixed_update has work only every n-th step: set
    // before it starts, the loop then calls it on every n-th step after its
    // start (the steps its object spends switched off count too) and skips
    // the others without touching it.
    void step_every(int n) { step_interval_ = n < 1 ? 1 : n; }

private:
    friend class Scene;
    bool awoken_ = false;
    bool started_ = false;
    unsigned idle_ = 0;
    int step_interval_ = 1;
    std::uint64_t start_order_ = 0;  // its place in the scene's start order
};

}  // namespace sl
