#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/arg.hpp"

namespace sl {

class Behaviour;
class Object;

namespace detail {
// Converts a message argument to what a handler takes; false when it cannot.
template <class A>
bool convert_arg(const Arg& in, A& out) {
    if constexpr (std::is_same_v<A, float>) {
        if (auto* f = std::get_if<float>(&in)) { out = *f; return true; }
        if (auto* i = std::get_if<int>(&in)) { out = static_cast<float>(*i); return true; }
        return false;
    } else if constexpr (std::is_same_v<A, Object*>) {
        if (auto* r = std::get_if<ObjRef>(&in)) { out = r->get(); return true; }
        return false;
    } else {
        if (auto* v = std::get_if<A>(&in)) { out = *v; return true; }
        return false;
    }
}
}  // namespace detail

// One named handler of a behaviour class.
struct MessageEntry {
    std::string name;
    std::string wants;  // the argument kind it takes, for error lines
    std::function<bool(Behaviour&, const Arg&)> call;  // false: wrong argument kind

    template <class T>
    MessageEntry(const char* n, void (T::*fn)()) : name(n), wants("none") {
        call = [fn](Behaviour& b, const Arg&) {
            (static_cast<T&>(b).*fn)();
            return true;
        };
    }
    template <class T, class P>
    MessageEntry(const char* n, void (T::*fn)(P)) : name(n), wants(kind_name<std::decay_t<P>>()) {
        call = [fn](Behaviour& b, const Arg& a) {
            std::decay_t<P> v{};
            if (!detail::convert_arg(a, v)) return false;
            (static_cast<T&>(b).*fn)(v);
            return true;
        };
    }

    // A handler written as a function of the behaviour (e.g. one a base class offers).
    static MessageEntry custom(const char* n, const char* wants, std::function<bool(Behaviour&, const Arg&)> fn) {
        MessageEntry e;
        e.name = n;
        e.wants = wants;
        e.call = std::move(fn);
        return e;
    }

private:
    MessageEntry() = default;
    template <class A>
    static const char* kind_name() {
        if constexpr (std::is_same_v<A, int>) return "int";
        else if constexpr (std::is_same_v<A, float>) return "float";
        else if constexpr (std::is_same_v<A, std::string>) return "text";
        else if constexpr (std::is_same_v<A, Vec3>) return "3-vector";
        else return "object";
    }
};

// The handlers one behaviour class offers, declared in one place.
class MessageTable {
public:
    MessageTable() = default;
    MessageTable(std::initializer_list<MessageEntry> entries) : entries_(entries) {}
    const MessageEntry* find(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }

private:
    std::vector<MessageEntry> entries_;
};

}  // namespace sl
