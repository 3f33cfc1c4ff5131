/*
 * Carries out an object's own work: renaming, the cached active state, child lookup, attaching
 * components and delivering messages. Name and tag changes pass through the scene so that its
 * lookup tables stay in step. The active state is cached per object against one version counter
 * shared by all objects, so a single switch makes every cache stale at once. send() finds handlers
 * through each behaviour's message table and logs what cannot be delivered.
 */
#include "platform/core/object.hpp"

#include "platform/core/behaviour.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"

namespace sl {

// weak_from_this() is empty until a shared_ptr owns the object, so a reference taken inside the
// Object constructor would stay empty.
ObjRef::ObjRef(Object* o) : p_(o ? o->weak_from_this() : std::weak_ptr<Object>()), raw_(o) {}
ObjRef::ObjRef(Object& o) : p_(o.weak_from_this()), raw_(&o) {}

Transform& Component::transform() const { return owner_->transform; }
Scene& Component::scene() const { return owner_->scene(); }

const MessageTable& Behaviour::messages() const {
    static const MessageTable empty;
    return empty;
}

std::string describe_kind(const Arg& a) {
    // The numbers follow the order of the alternatives in Arg; reordering those means changing
    // these too.
    switch (a.index()) {
        case 0: return "none";
        case 1: return "int";
        case 2: return "float";
        case 3: return "text";
        case 4: return "3-vector";
        default: return "object";
    }
}

Object::Object(Scene& scene, std::string name) : transform(*this), scene_(&scene), name_(std::move(name)) {}

Object::~Object() {
    // Components go first, while the object and its transform still exist.
    components_.clear();
}

void Object::set_name(std::string name) {
    // The index must move first, while name_ still holds the old key it is filed under.
    scene_->reindex_name(*this, name_, name);
    name_ = std::move(name);
}

void Object::set_tag(std::string tag) {
    scene_->reindex_tag(*this, tag_, tag);
    tag_ = std::move(tag);
}

bool Object::work_out_active() const {
    active_seen_ = activity_version_;
    active_ = true;
    // One inactive or destroyed object anywhere up the chain makes this one inactive. The version
    // was stored above, so active() reuses the answer until the counter moves.
    for (const Object* o = this; o; o = o->parent())
        if (!o->active_self_ || o->destroyed_) active_ = false;
    return active_;
}

void Object::activity_changed() {
    ++activity_version_;
    transform.touch_tree();
}

void Object::set_active(bool on) {
    if (on != active_self_) activity_changed();
    active_self_ = on;
}

std::vector<Object*> Object::children() const {
    std::vector<Object*> out;
    for (Transform* t : transform.children()) out.push_back(&t->object());
    return out;
}

Object* Object::child(std::string_view name) const {
    for (Transform* t : transform.children())
        if (t->object().name_ == name && !t->object().destroyed_) return &t->object();
    return nullptr;
}

Object* Object::find_child(std::string_view name) const {
    // Direct children win over deeper matches; only then is each child's subtree searched in turn.
    if (Object* c = child(name)) return c;
    for (Transform* t : transform.children())
        if (Object* c = t->object().find_child(name)) return c;
    return nullptr;
}

void Object::attach(std::unique_ptr<Component> c) {
    // The owner is set before on_attach(), so the component can reach its transform and scene
    // there. Registration comes last because it may run awake() at once, when no build is open.
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    raw->on_attach();
    if (auto* b = dynamic_cast<Behaviour*>(raw)) scene_->register_behaviour(*b);
}

void Object::send(std::string_view message, const Arg& arg) {
    // An inactive object drops the message silently, without the missing-handler error.
    if (!active()) return;
    bool handled = false;
    // Goes by index because a handler may add components and so reallocate the list; those added
    // are visited too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components_[i].get());
        if (!b) continue;
        const MessageEntry* e = b->messages().find(message);
        if (!e) continue;
        handled = true;
        if (!e->call(*b, arg))
            Log::error("message \"" + std::string(message) + "\" to \"" + name_ + "\" wants " + e->wants + ", got " +
                       describe_kind(arg));
        if (!active()) break;  // a handler may destroy or hide its object
    }
    if (!handled) Log::error("no handler for message \"" + std::string(message) + "\" on \"" + name_ + "\"");
}

}  // namespace sl
