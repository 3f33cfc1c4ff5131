#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/arg.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/transform.hpp"

namespace sl {

class Scene;
class Behaviour;

// A scene object: name, tag, active flag, transform and components.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object(Scene& scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name);
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);

    bool active_self() const { return active_self_; }
    // This and every parent active, not destroyed.
    bool active() const { return active_seen_ == activity_version_ ? active_ : work_out_active(); }
    void set_active(bool on);
    bool destroyed() const { return destroyed_; }
    // Bumped whenever any object anywhere is switched on or off, destroyed or
    // given another parent: while it reads the same, every active() still does.
    static std::uint64_t activity_version() { return activity_version_; }

    Transform transform;
    Scene& scene() const { return *scene_; }
    ObjRef ref() { return ObjRef(weak_from_this()); }

    template <class T, class... A>
    T& add(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& r = *c;
        attach(std::move(c));
        return r;
    }
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_all() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object's components of type T and those of every descendant.
    template <class T>
    std::vector<T*> get_in_children() const {
        std::vector<T*> out;
        collect_in_children(out);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Object* parent() const { return transform.parent() ? &transform.parent()->object() : nullptr; }
    std::vector<Object*> children() const;
    // The first descendant with this name, at any depth (active or not).
    Object* find_child(std::string_view name) const;
    // The first direct child with this name.
    Object* child(std::string_view name) const;

    // Calls the handler named `message` on every behaviour of this object.
    void send(std::string_view message, const Arg& arg = {});

private:
    friend class Scene;
    friend class Transform;
    bool work_out_active() const;
    void activity_changed();  // also a change of this object's tree
    void attach(std::unique_ptr<Component> c);
    template <class T>
    void collect_in_children(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* ch : transform.children()) ch->object().collect_in_children(out);
    }

    Scene* scene_;
    std::string name_;
    std::string tag_;
    bool active_self_ = true;
    bool destroyed_ = false;
    bool collected_ = false;  // being removed at the end of this step
    std::uint64_t order_ = 0;  // its place in the scene's list of objects
    std::vector<std::unique_ptr<Component>> components_;
    // active() as last worked out, good while activity_version_ still reads active_seen_.
    mutable std::uint64_t active_seen_ = ~std::uint64_t{0};
    mutable bool active_ = true;
    static inline std::uint64_t activity_version_ = 0;
};

template <class T>
Ref<T>::Ref(T* c) : owner_(c ? ObjRef(&c->object()) : ObjRef()), ptr_(c) {}

}  // namespace sl
