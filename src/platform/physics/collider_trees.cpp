#include "platform/physics/collider_trees.hpp"

#include "platform/core/object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_binding.hpp"

namespace sl {

void ColliderTrees::build(const std::vector<std::unique_ptr<ColliderBinding>>& colliders) {
    nodes_.clear();
    members_.clear();
    links_.clear();
    std::vector<const Transform*> roots;
    {
        Own own(&arena_);
        own.reserve(colliders.size() * 2);
        for (const auto& c : colliders) {
            const Transform* t = &c->collider.transform();
            auto [at, fresh] = own.try_emplace(t, -1);
            links_.push_back({c.get(), at->second});
            at->second = static_cast<std::int32_t>(links_.size() - 1);
            if (!fresh) continue;  // one already in has every object above it in too
            while (const Transform* p = t->parent()) {
                if (!own.try_emplace(p, -1).second) break;
                t = p;
            }
            if (!t->parent()) roots.push_back(t);
        }
        for (const Transform* r : roots) add(*r, own);
    }
    arena_.release();
}

void ColliderTrees::add(const Transform& t, const Own& own) {
    const std::size_t at = nodes_.size();
    Node& n = nodes_.emplace_back();
    n.transform = &t;
    n.alive = ObjRef(&t.object());
    see(n);
    n.first_member = static_cast<std::uint32_t>(members_.size());
    for (std::int32_t l = own.at(&t); l >= 0; l = links_[static_cast<std::size_t>(l)].next)
        members_.push_back(links_[static_cast<std::size_t>(l)].collider);
    n.end_member = static_cast<std::uint32_t>(members_.size());
    for (const Transform* child : t.children())
        if (own.contains(child)) add(*child, own);
    nodes_[at].end = static_cast<std::uint32_t>(nodes_.size());
}

bool ColliderTrees::alive(const Node& n) {
    // One with colliders of its own takes them along when it goes, and a
    // collider going builds the trees again before the next look.
    return n.first_member != n.end_member || n.alive;
}

bool ColliderTrees::on(const Transform& t) { return t.object().active_self() && !t.object().destroyed(); }

bool ColliderTrees::see(Node& n) {
    const Transform& t = *n.transform;
    const bool same_parent = n.parent == t.parent();
    n.parent = t.parent();
    n.tree_version = t.tree_version();
    n.version = t.version();
    n.on = on(t);
    return same_parent;
}

bool ColliderTrees::look(std::vector<ColliderBinding*>& moved) {
    for (std::size_t i = 0; i < nodes_.size();) {
        Node& n = nodes_[i];
        if (!alive(n)) return false;  // removed while something below it stayed
        const Transform& t = *n.transform;
        if (t.tree_version() == n.tree_version) {
            i = n.end;
            continue;
        }
        if (t.version() == n.version && on(t) == n.on && t.parent() == n.parent) {
            // Only something below changed: on to its children.
            n.tree_version = t.tree_version();
            ++i;
            continue;
        }
        // It changed itself: everything at or below may have moved.
        for (std::size_t j = i; j < n.end; ++j)
            if (!alive(nodes_[j]) || !see(nodes_[j])) return false;
        moved.insert(moved.end(), members_.begin() + n.first_member, members_.begin() + nodes_[n.end - 1].end_member);
        i = n.end;
    }
    return true;
}

}  // namespace sl
