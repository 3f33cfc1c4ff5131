#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/render/render_registry.hpp"

namespace sl {
namespace {

struct Item {
    int id = 0;
};

std::vector<int> ids() {
    std::vector<int> out;
    for (Item* i : Registry<Item>::all()) out.push_back(i->id);
    return out;
}

TEST(RenderRegistry, KeepsCreationOrderWhateverOrderEntriesLeave) {
    std::array<Item, 6> items{};
    for (int i = 0; i < 6; ++i) {
        items[i].id = i;
        Registry<Item>::add(&items[i]);
    }
    Registry<Item>::remove(&items[0]);  // the usual teardown order: from the front
    Registry<Item>::remove(&items[4]);  // and out of order
    Item stranger;
    Registry<Item>::remove(&stranger);  // never added: nothing changes
    Registry<Item>::remove(&items[4]);  // twice: the second is a no-op
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 5}));

    Item late{9};
    Registry<Item>::add(&late);  // added after blanks: still last
    Registry<Item>::remove(&items[1]);
    Registry<Item>::remove(&items[2]);
    Registry<Item>::remove(&items[3]);  // half blank: squeezed while removing
    EXPECT_EQ(ids(), (std::vector<int>{5, 9}));

    Registry<Item>::remove(&late);
    Registry<Item>::remove(&items[5]);
    EXPECT_TRUE(Registry<Item>::all().empty());
    Registry<Item>::add(&items[2]);
    EXPECT_EQ(ids(), (std::vector<int>{2}));
    Registry<Item>::remove(&items[2]);
}

}  // namespace
}  // namespace sl
