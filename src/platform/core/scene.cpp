/*
 * Owns the objects of a scene and drives their behaviours from creation to removal. A new
 * behaviour waits in the pending and unawoken lists, is awoken once no build is open and its
 * object is active, then started and entered among the runners for its hooks. Destroying only
 * marks a tree; remove_destroyed() later calls on_destroy(), sweeps the lists and drops the owning
 * pointers. The object and behaviour lists stay in rising creation and start order, which those
 * sweeps depend on. adopt_kept() moves kept trees over from another scene.
 */
#include "platform/core/scene.hpp"

#include <algorithm>

#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace sl {
namespace {
void index_add(std::map<std::string, std::vector<Object*>, std::less<>>& idx, const std::string& key, Object& o) {
    // Objects without a name or tag are not filed, so an empty key finds nothing.
    if (!key.empty()) idx[key].push_back(&o);
}
void index_remove(std::map<std::string, std::vector<Object*>, std::less<>>& idx, const std::string& key, Object& o) {
    auto it = idx.find(key);
    if (it == idx.end()) return;
    std::erase(it->second, &o);
    if (it->second.empty()) idx.erase(it);
}
// Erases the dead entries of a list kept in the order of `key`, looking only
// from the first entry whose key reaches `first`.
template <class List, class Key, class Dead>
void erase_from(List& list, std::uint64_t first, Key key, Dead dead) {
    // The binary search needs the list sorted by key. Entries below `first` are never tested, so
    // `first` must not exceed the key of any dead entry.
    auto from = std::partition_point(list.begin(), list.end(), [&](const auto& e) { return key(e) < first; });
    list.erase(std::remove_if(from, list.end(), dead), list.end());
}
Object* first_active(const std::map<std::string, std::vector<Object*>, std::less<>>& idx, std::string_view key) {
    auto it = idx.find(key);
    if (it == idx.end()) return nullptr;
    for (Object* o : it->second)
        if (o->active()) return o;
    return nullptr;
}
}  // namespace

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() {
    // These lists hold plain pointers into the components, so they are emptied before the
    // components are freed.
    behaviours_.clear();
    pending_.clear();
    unawoken_.clear();
    // Components go while every object of the tree still exists, so none of
    // them sees a freed parent.
    for (auto& o : objects_) o->components_.clear();
    objects_.clear();
}

Object& Scene::create(std::string name, Object* parent) {
    auto o = std::make_shared<Object>(*this, std::move(name));
    Object& r = *o;
    // Numbers rise as objects are appended, which keeps objects_ sorted by order_ for the sweep in
    // remove_destroyed().
    r.order_ = next_order_++;
    objects_.push_back(std::move(o));
    index_add(by_name_, r.name(), r);
    if (parent) r.transform.set_parent(&parent->transform, false);
    return r;
}

void Scene::register_behaviour(Behaviour& b) {
    pending_.push_back(&b);
    unawoken_.push_back(&b);
    // Outside a build awake() runs before this returns; inside one it waits for the outermost
    // end_build(), when the whole tree is in place.
    if (building_ == 0) flush_awake();
}

void Scene::reindex_name(Object& o, const std::string& old_name, const std::string& new_name) {
    index_remove(by_name_, old_name, o);
    index_add(by_name_, new_name, o);
}

void Scene::reindex_tag(Object& o, const std::string& old_tag, const std::string& new_tag) {
    index_remove(by_tag_, old_tag, o);
    index_add(by_tag_, new_tag, o);
}

Object* Scene::find(std::string_view name) const { return first_active(by_name_, name); }
Object* Scene::find_with_tag(std::string_view tag) const { return first_active(by_tag_, tag); }

std::vector<Object*> Scene::find_all_with_tag(std::string_view tag) const {
    std::vector<Object*> out;
    auto it = by_tag_.find(tag);
    if (it == by_tag_.end()) return out;
    for (Object* o : it->second)
        if (o->active()) out.push_back(o);
    return out;
}

void Scene::end_build() {
    // Builds nest, as when a template instantiates another; only the last one to close wakes the
    // behaviours.
    if (--building_ == 0) flush_awake();
}

void Scene::flush_awake() {
    // Only the ones not awoken yet, in the same order; awake() may make more,
    // and a nested pass leaves the list as it is for this one.
    ++awakening_;
    // Goes by index because awake() may add behaviours and reallocate the list. An inactive one is
    // passed over and stays listed for a later pass.
    for (std::size_t i = 0; i < unawoken_.size(); ++i) {
        Behaviour* b = unawoken_[i];
        if (b->awoken_ || !b->object().active()) continue;
        // Set before the call, so that a nested pass started from awake() does not wake the same
        // behaviour again.
        b->awoken_ = true;
        b->awake();
    }
    // Only the outermost pass erases; a nested one would shift entries under the index of the loop
    // around it.
    if (--awakening_ == 0) std::erase_if(unawoken_, [](Behaviour* b) { return b->awoken_; });
}

void Scene::flush_start() {
    if (pending_.empty()) return;
    // Behaviours whose objects were switched on since the last pass are awoken here, so they can
    // start in this same call.
    flush_awake();
    // start() may create objects; they join the end of the list and start too.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        Behaviour* b = pending_[i];
        // Whatever is not awoken or not active stays pending and is tried again next time.
        if (!b->awoken_ || b->started_ || !b->object().active()) continue;
        b->started_ = true;
        // Appending here, together with the number given by add_runners(), keeps behaviours_ in
        // start order.
        behaviours_.push_back(b);
        add_runners(*b);
        b->start();
    }
    std::erase_if(pending_, [](Behaviour* b) { return b->started_; });
}

bool Scene::runs(const Behaviour& b) const { return b.object().active(); }

void Scene::add_runners(Behaviour& b) {
    constexpr Behaviour::Hook hooks[hook_count] = {Behaviour::hook_fixed_update, Behaviour::hook_update,
                                                   Behaviour::hook_on_gui};
    const std::uint64_t order = next_start_++;
    b.start_order_ = order;
    for (Behaviour::Hook h : hooks) {
        if (b.idle(h)) continue;
        Runner r{&b, &b.object(), order, b.object().ref()};
        // A behaviour with a longer interval is filed under the pass at which it next runs:
        // interval 3 at pass 10 goes under 13. The rest join the ordinary list of their hook.
        if (h == Behaviour::hook_fixed_update && b.step_interval() > 1)
            due_[fixed_passes_ + std::uint64_t(b.step_interval())].push_back(std::move(r));
        else
            runners_[hook_index(h)].push_back(std::move(r));
    }
}

std::vector<Scene::Runner> Scene::take_due(std::uint64_t pass) {
    // Taking the node out hands the list to the caller and leaves due_ free to change while it
    // runs.
    auto node = due_.extract(pass);
    if (node.empty()) return {};
    std::vector<Runner> due = std::move(node.mapped());
    // Those of different intervals meet here from different steps.
    auto by_order = [](const Runner& a, const Runner& b) { return a.order < b.order; };
    // Interval 4 filed at pass 6 and interval 2 filed at pass 8 both come due at 10, in filing
    // order rather than start order.
    if (!std::is_sorted(due.begin(), due.end(), by_order)) std::sort(due.begin(), due.end(), by_order);
    return due;
}

void Scene::fixed_update_all() {
    each_running(Behaviour::hook_fixed_update, [](Behaviour& b) { b.fixed_update(); });
}

void Scene::update_all() {
    each_running(Behaviour::hook_update, [](Behaviour& b) { b.update(); });
}

void Scene::quit_all() {
    for (Behaviour* b : behaviours_)
        if (runs(*b)) b->on_application_quit();
}

Object* Scene::instantiate(const Template& t, Vec3 position, Quat rotation, Object* parent) {
    const TemplateBuilder* builder = engine_->templates().find(t.name());
    if (!builder) {
        Log::error("unknown template \"" + t.name() + "\"");
        return nullptr;
    }
    // Holds awake() back until the builder has run and the position and rotation are set, so
    // awake() sees the finished object. If the caller has a build open too, it waits for that one
    // as well.
    begin_build();
    Object& root = create(t.name(), parent);
    (*builder)(root);
    root.transform.set_position(position);
    root.transform.set_rotation(rotation);
    end_build();
    return &root;
}

void Scene::mark_destroyed(Object& o) {
    // Keeps each object in dying_ once, however often it is destroyed.
    if (o.destroyed_) return;
    o.destroyed_ = true;
    dying_.push_back(&o);
    // Must follow the flag: it makes the cached active states stale, so active() turns false at
    // once although the object still exists.
    o.activity_changed();
    for (Transform* c : o.transform.children()) mark_destroyed(c->object());
}

void Scene::destroy(Object& o) {
    // An object belonging to another scene is ignored.
    if (&o.scene() != this) return;
    mark_destroyed(o);
}

void Scene::destroy(Object& o, double seconds) {
    if (seconds <= 0) return destroy(o);
    // Due in game time: 2.5 seconds asked for at 10 gives 12.5. The ObjRef reads empty if the
    // object goes earlier, and the entry is then dropped.
    timed_destroys_.emplace_back(engine_->time.game_time + seconds, ObjRef(o));
}

void Scene::keep_across_loads(Object& o) {
    // Only whole trees are carried over, so the object leaves its parent and becomes a root.
    if (o.parent()) o.transform.set_parent(nullptr);
    if (std::find(kept_.begin(), kept_.end(), &o) == kept_.end()) kept_.push_back(&o);
}

void Scene::tick_timed_destroys(double game_time) {
    // destroy() only marks objects and does not touch this list, so it can be called while looping
    // over it.
    for (auto& [due, ref] : timed_destroys_)
        if (due <= game_time && ref) destroy(*ref);
    std::erase_if(timed_destroys_, [game_time](const auto& e) { return e.first <= game_time || !e.second; });
}

void Scene::remove_destroyed() {
    if (dying_.empty()) return;
    // In creation order, as they stand in the list of objects. on_destroy
    // handlers may destroy more; those go next time.
    std::vector<Object*> dead = std::move(dying_);
    dying_.clear();
    std::sort(dead.begin(), dead.end(), [](const Object* a, const Object* b) { return a->order_ < b->order_; });
    // Tells this batch apart from objects that on_destroy() handlers destroy below, which have
    // destroyed_ set but not this.
    for (Object* o : dead) o->collected_ = true;
    // The lists in creation or start order are swept from their first dead
    // entry on: the dead are mostly young, and the old entries are not read.
    std::uint64_t first_start = next_start_;
    for (Object* o : dead)
        for (const auto& c : o->components_) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b) continue;
            // Ends as the lowest start number among the dead. If none had started it stays at
            // next_start_, and the sweeps of the ordered lists skip every entry.
            if (b->started_) first_start = std::min(first_start, b->start_order_);
            // A behaviour that was never awoken gets no on_destroy() either.
            if (b->awoken_) b->on_destroy();
        }
    auto is_collected = [](Behaviour* b) { return b->object().collected_; };
    // These sweeps read the flag through the object, so they must come before objects_ lets go of
    // it. due_ is not swept; its runners carry an ObjRef that reads empty afterwards.
    erase_from(behaviours_, first_start, [](const Behaviour* b) { return b->start_order_; }, is_collected);
    // These two are not kept in start order, so they are searched from the beginning.
    std::erase_if(pending_, is_collected);
    std::erase_if(unawoken_, is_collected);
    for (auto& list : runners_)
        erase_from(list, first_start, [](const Runner& r) { return r.order; },
                   [](const Runner& r) { return r.object->collected_; });
    std::erase_if(kept_, [](Object* o) { return o->collected_; });
    for (Object* o : dead) {
        index_remove(by_name_, o->name(), *o);
        index_remove(by_tag_, o->tag(), *o);
        // Loops over a copy because set_parent() changes the list of children. A child outside
        // this batch, such as one attached after its parent was marked, becomes a root instead of
        // pointing at a freed parent.
        for (Transform* c : std::vector<Transform*>(o->transform.children()))
            if (!c->object().collected_) c->set_parent(nullptr);
        o->transform.set_parent(nullptr, false);
    }
    // dead is sorted, so its front has the lowest number and no older object needs checking. This
    // drops the owning pointers, so it comes last.
    erase_from(objects_, dead.front()->order_, [](const std::shared_ptr<Object>& o) { return o->order_; },
               [](const std::shared_ptr<Object>& o) { return o->collected_; });
}

void Scene::adopt_kept(Scene& from) {
    for (Object* k : from.kept_) {
        std::vector<Object*> tree{k};
        // The list grows while it is walked, which gathers the whole tree with parents ahead of
        // their children.
        for (std::size_t i = 0; i < tree.size(); ++i)
            for (Transform* c : tree[i]->transform.children()) tree.push_back(&c->object());
        for (Object* o : tree) {
            auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                                   [o](const std::shared_ptr<Object>& p) { return p.get() == o; });
            // Already moved, for instance as part of another kept object's tree.
            if (it == from.objects_.end()) continue;
            index_remove(from.by_name_, o->name(), *o);
            index_remove(from.by_tag_, o->tag(), *o);
            o->scene_ = this;
            // A new number from this scene keeps its list sorted after the append below.
            o->order_ = next_order_++;
            if (o->destroyed_) {  // its removal moves with it
                dying_.push_back(o);
                std::erase(from.dying_, o);
            }
            index_add(by_name_, o->name(), *o);
            index_add(by_tag_, o->tag(), *o);
            objects_.push_back(std::move(*it));
            from.objects_.erase(it);
            for (const auto& c : o->components_) {
                auto* b = dynamic_cast<Behaviour*>(c.get());
                if (!b) continue;
                if (b->started_) {
                    std::erase(from.behaviours_, b);
                    for (auto& list : from.runners_) std::erase_if(list, [b](const Runner& r) { return r.behaviour == b; });
                    for (auto& [pass, list] : from.due_) std::erase_if(list, [b](const Runner& r) { return r.behaviour == b; });
                    behaviours_.push_back(b);
                    // Already started, so start() is not called again. It gets a new start number,
                    // and any interval is counted afresh from this scene's passes.
                    add_runners(*b);
                } else {
                    std::erase(from.pending_, b);
                    std::erase(from.unawoken_, b);
                    // Not started yet, so this scene's flush_start() will do it; awake() is not
                    // repeated for one that has had it.
                    pending_.push_back(b);
                    if (!b->awoken_) unawoken_.push_back(b);
                }
            }
        }
        // Stays kept here too, so it also survives the next change of scene.
        kept_.push_back(k);
    }
    from.kept_.clear();
}

}  // namespace sl
