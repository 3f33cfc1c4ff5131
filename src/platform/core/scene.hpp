#pragma once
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
    // order (objects made during the pass wait for the next one).
    template <class F>
    void each_running(Behaviour::Hook h, F&& f) {
        const std::size_t n = behaviours_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour& b = *behaviours_[i];
            if (!b.idle(h) && runs(b)) f(b);
        }
    }
    void tick_timed_destroys(double game_time);
    void remove_destroyed();
    void quit_all();
    // Moves the kept objects of `from` into this scene.
    void adopt_kept(Scene& from);

private:
    friend class Object;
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
    std::vector<Behaviour*> pending_;     // not started yet, in creation order
    std::map<std::string, std::vector<Object*>, std::less<>> by_name_;
    std::map<std::string, std::vector<Object*>, std::less<>> by_tag_;
    std::vector<std::pair<double, ObjRef>> timed_destroys_;
    std::vector<Object*> kept_;
    int building_ = 0;
    bool any_destroyed_ = false;
    bool iterating_ = false;
};

}  // namespace sl
