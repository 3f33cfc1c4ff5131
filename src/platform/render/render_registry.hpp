#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace sl {

// Every live component of type T, in creation order, so the renderer finds
// them without scanning the scene. Components add themselves in on_attach and
// leave in their destructor; users filter by scene and active state.
//
// A removal only blanks its entry; the blanks are squeezed out when the list
// is read, or once they are half of it, so tearing down a scene of n
// components costs O(n), not O(n^2).
template <class T>
class Registry {
public:
    static const std::vector<T*>& all() {
        auto& s = state();
        if (s.blanks > 0) squeeze(s);
        return s.list;
    }
    static void add(T* t) { state().list.push_back(t); }
    static void remove(T* t) {
        auto& s = state();
        // Scenes die in creation order, so look from the first live entry on.
        auto it = std::find(s.list.begin() + static_cast<std::ptrdiff_t>(s.first_live), s.list.end(), t);
        if (it == s.list.end()) return;
        *it = nullptr;
        ++s.blanks;
        while (s.first_live < s.list.size() && s.list[s.first_live] == nullptr) ++s.first_live;
        if (s.blanks * 2 >= s.list.size()) squeeze(s);
    }

private:
    struct State {
        std::vector<T*> list;
        std::size_t blanks = 0;      // removed entries still in the list
        std::size_t first_live = 0;  // every entry before it is blank
    };
    static State& state() {
        static State s;
        return s;
    }
    static void squeeze(State& s) {
        std::erase(s.list, nullptr);
        s.blanks = 0;
        s.first_live = 0;
    }
};

}  // namespace sl
