#pragma once
#include <algorithm>
#include <vector>

namespace sl {

// Every live component of type T, in creation order, so the renderer finds
// them without scanning the scene. Components add themselves in on_attach and
// leave in their destructor; users filter by scene and active state.
template <class T>
class Registry {
public:
    static const std::vector<T*>& all() { return list(); }
    static void add(T* t) { list().push_back(t); }
    static void remove(T* t) {
        auto& v = list();
        // Scenes die in creation order, so look from the front.
        auto it = std::find(v.begin(), v.end(), t);
        if (it != v.end()) v.erase(it);
    }

private:
    static std::vector<T*>& list() {
        static std::vector<T*> v;
        return v;
    }
};

}  // namespace sl
