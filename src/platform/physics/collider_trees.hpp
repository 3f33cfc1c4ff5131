#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.hpp"

namespace sl {

class ColliderBinding;
class Transform;

// The colliders' objects and every object above them, tree by tree in
// depth-first order, with what each showed at the last look. A look walks
// only into subtrees whose tree version moved and hands on the colliders at
// or below an object that changed itself (pose, parent, switched on or off,
// destroyed): a lamp turning somewhere in the track costs its path, not a
// probe of every wall.
class ColliderTrees {
public:
    // Over these colliders, as their objects stand now.
    void build(const std::vector<std::unique_ptr<ColliderBinding>>& colliders);
    // Adds to `moved` the colliders that may have moved or been switched on or
    // off since the last look. False when an object of the trees got another
    // parent or went away: then probe every collider and build again.
    bool look(std::vector<ColliderBinding*>& moved);

private:
    struct Node {
        const Transform* transform;
        ObjRef alive;
        // As last seen:
        const Transform* parent;
        std::uint64_t tree_version;
        std::uint32_t version;
        bool on;  // active_self and not destroyed
        std::uint32_t end;  // one past the last node of its subtree
        std::uint32_t first_member, end_member;  // its own colliders in members_
    };
    // While building: every transform of the trees and the first of its own
    // colliders in links_ (-1: none), each link naming the next.
    using Own = std::pmr::unordered_map<const Transform*, std::int32_t>;
    struct Link {
        ColliderBinding* collider;
        std::int32_t next;
    };
    void add(const Transform& t, const Own& own);
    static bool alive(const Node& n);
    static bool on(const Transform& t);
    // Takes the node's state as it is now; false when its parent changed.
    static bool see(Node& n);

    std::vector<Node> nodes_;
    std::vector<ColliderBinding*> members_;
    std::vector<Link> links_;
    // The building's scratch memory, used again by every build.
    std::array<std::byte, 64 * 1024> scratch_;
    std::pmr::monotonic_buffer_resource arena_{scratch_.data(), scratch_.size()};
};

}  // namespace sl
