#pragma once

namespace sl {

class Engine;
class Scene;

// An engine part that hooks into the loop (input, physics, drawing, GUI, sound).
// Systems run in the order they were added.
class System {
public:
    virtual ~System() = default;
    virtual void begin_frame(Engine&) {}                 // poll input
    virtual void physics_step(Engine&, double /*dt*/) {} // inside each fixed step
    virtual void after_fixed_step(Engine&) {}            // poses settled for this step
    virtual void gui_pass(Engine&) {}                    // scripts draw their GUI
    virtual void draw_scene(Engine&) {}                  // 3D view
    virtual void end_frame(Engine&) {}                   // present, mix sound
    virtual void scene_unloading(Scene&) {}
};

}  // namespace sl
