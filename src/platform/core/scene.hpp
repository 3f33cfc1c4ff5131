#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"

namespace sl {

class Engine;
class Behaviour;

// The objects of one loaded scene and the behaviours that run on them.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }

    // Builds a new object. During a scene build or a template's build its
    // behaviours wake when the build ends; otherwise at once.
    Object& create(std::string name, Object* parent = nullptr);

    // Finds skip inactive and destroyed objects; the first in creation order wins.
    Object* find(std::string_view name) const;
    Object* find_with_tag(std::string_view tag) const;
    std::vector<Object*> find_all_with_tag(std::string_view tag) const;
    bool any_with_tag(std::string_view tag) const { return find_with_tag(tag) != nullptr; }
    template <class T>
    std::vector<T*> find_all() const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            if (o->active())
                for (T* c : o->get_all<T>()) out.push_back(c);
        return out;
    }

    // A fresh copy of a template, placed and awoken; its start() runs before
    // its first step or frame. nullptr (with a log line) for an unknown template.
    Object* instantiate(const Template& t, Vec3 position, Quat rotation, Object* parent = nullptr);
    Object* instantiate(const Template& t) { return instantiate(t, Vec3(0), Quat(1, 0, 0, 0)); }

    // Marks at once (finds skip it); removal after the current step or frame.
    void destroy(Object& o);
    void destroy(Object& o, double seconds);  // after that much game time
    void keep_across_loads(Object& o);

    const std::vector<std::shared_ptr<Object>>& objects() const { return objects_; }
    std::size_t behaviour_count() const { return behaviours_.size(); }

    // Loop entry points (the engine calls these).
    void begin_build() { ++building_; }
    void end_build();
    void flush_start();
    void fixed_update_all();
    void update_all();
    // Calls f on every running behaviour whose hook `h` is not idle, in start
    // order (objects made during the pass wait for the next one). The pass
    // reads a short list per hook: a behaviour leaves it when it turns out
    // idle there. One due only every n-th step waits in a schedule by step
    // and costs nothing on the others.
    template <class F>
    void each_running(Behaviour::Hook h, F&& f) {
        std::vector<Runner>& list = runners_[hook_index(h)];
        std::vector<Runner> due;
        if (h == Behaviour::hook_fixed_update) due = take_due(++fixed_passes_);
        const std::size_t n = list.size();
        std::size_t d = 0;
        bool went_idle = false;
        for (std::size_t i = 0; i < n; ++i) {
            for (; d < due.size() && due[d].order < list[i].order; ++d) run_due(due[d], h, f);
            Runner& r = list[i];
            if (!r.behaviour || !r.object->active()) continue;
            Behaviour& b = *r.behaviour;
            f(b);
            if (b.idle(h)) {
                list[i].behaviour = nullptr;
                went_idle = true;
            }
        }
        for (; d < due.size(); ++d) run_due(due[d], h, f);
        if (went_idle) std::erase_if(list, [](const Runner& r) { return !r.behaviour; });
    }
    void tick_timed_destroys(double game_time);
    void remove_destroyed();
    void quit_all();
    // Moves the kept objects of `from` into this scene.
    void adopt_kept(Scene& from);

private:
    friend class Object;
    // A started behaviour in a pass's list, with its object at hand.
    struct Runner {
        Behaviour* behaviour;
        Object* object;
        std::uint64_t order;  // start order
        ObjRef alive;         // empty once its object is gone (the schedule keeps no list of the dead)
    };
    // The behaviours due at fixed pass `pass`, in start order.
    std::vector<Runner> take_due(std::uint64_t pass);
    template <class F>
    void run_due(Runner& r, Behaviour::Hook h, F& f) {
        if (!r.alive) return;
        if (r.object->active()) {
            f(*r.behaviour);
            if (r.behaviour->idle(h)) return;
        }
        due_[fixed_passes_ + std::uint64_t(r.behaviour->step_interval())].push_back(std::move(r));
    }
    static constexpr std::size_t hook_count = 3;
    static constexpr std::size_t hook_index(Behaviour::Hook h) {
        return h == Behaviour::hook_fixed_update ? 0 : h == Behaviour::hook_update ? 1 : 2;
    }
    void add_runners(Behaviour& b);
    void register_behaviour(Behaviour& b);
    void reindex_name(Object& o, const std::string& old_name, const std::string& new_name);
    void reindex_tag(Object& o, const std::string& old_tag, const std::string& new_tag);
    void flush_awake();
    void mark_destroyed(Object& o);
    bool runs(const Behaviour& b) const;

    Engine* engine_;
    std::string name_;
    std::vector<std::shared_ptr<Object>> objects_;
    std::vector<Behaviour*> behaviours_;  // started, in start order
    std::vector<Runner> runners_[hook_count];  // per hook, the started ones not idle there
    std::map<std::uint64_t, std::vector<Runner>> due_;  // fixed pass -> those of step_every(n > 1)
    std::uint64_t fixed_passes_ = 0;
    std::uint64_t next_start_ = 0;
    std::vector<Behaviour*> pending_;     // not started yet, in creation order
    std::vector<Behaviour*> unawoken_;    // of those, the ones not awoken yet
    int awakening_ = 0;                   // flush_awake passes running
    std::map<std::string, std::vector<Object*>, std::less<>> by_name_;
    std::map<std::string, std::vector<Object*>, std::less<>> by_tag_;
    std::vector<std::pair<double, ObjRef>> timed_destroys_;
    std::vector<Object*> kept_;
    std::vector<Object*> dying_;  // destroyed, not removed yet
    std::uint64_t next_order_ = 0;
    int building_ = 0;
    bool iterating_ = false;
};

}  // namespace sl
