#pragma once

namespace sl {

class Object;
class Transform;
class Scene;

// Anything attached to a scene object: engine parts (bodies, renderers,
// sources) and the game's behaviours.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    // Called once the component sits on its object (engine parts register here).
    virtual void on_attach() {}

private:
    friend class Object;
    Object* owner_ = nullptr;
};

}  // namespace sl
