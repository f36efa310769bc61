#include "engine/render/DrawableList.h"

#include <gtest/gtest.h>

#include <deque>

namespace engine {

// The list's view of a drawable: only its slot.
struct ListedItem {
    int Id = 0;
    int _listSlot = -1;
};

namespace {

std::vector<int> Ids(DrawableList<ListedItem>& list) {
    std::vector<int> ids;
    for (ListedItem* item : list.Items()) ids.push_back(item->Id);
    return ids;
}

// Headless runs never walk the list (nothing draws), so removals alone must keep it small.
TEST(DrawableListTest, SlotsStayBoundedWhileNothingWalksTheList) {
    DrawableList<ListedItem> list;
    std::deque<ListedItem> keep(10);
    for (int i = 0; i < 10; ++i) keep[i].Id = i, list.Add(&keep[i]);
    for (int cycle = 0; cycle < 20000; ++cycle) {
        ListedItem passing{100 + cycle};
        list.Add(&passing);
        list.Remove(&passing);
        ASSERT_LE(list.SlotCount(), 2 * keep.size() + 2) << "after " << cycle + 1 << " enable/disable cycles";
    }
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(DrawableListTest, RemovalKeepsTheEnablingOrderAndEveryItemFindsItsSlot) {
    DrawableList<ListedItem> list;
    std::deque<ListedItem> items(8);
    for (int i = 0; i < 8; ++i) items[i].Id = i, list.Add(&items[i]);
    // Enough removals to compact between them; each removed item must leave exactly once.
    for (int i : {1, 4, 6, 0, 7}) list.Remove(&items[i]);
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3, 5}));
    list.Remove(&items[4]);  // already out: nothing happens
    list.Add(&items[4]);
    list.Add(&items[4]);  // already in: not twice
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3, 5, 4}));
    list.Remove(&items[3]);
    list.Remove(&items[2]);
    list.Remove(&items[5]);
    EXPECT_EQ(Ids(list), (std::vector<int>{4}));
    list.Remove(&items[4]);
    EXPECT_TRUE(list.Items().empty());
    EXPECT_EQ(list.SlotCount(), 0u);
}

}  // namespace
}  // namespace engine
