/*
 * Tests a priority queue of fixed capacity that works on pointers to items owned by the caller,
 * covering its order and its errors.
 */
#include "util/FixedPriorityQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {
struct Item : FixedPriorityQueueNode {
    int id = 0;
};
}  // namespace

TEST(FixedPriorityQueue, SmallestFirstAndEqualPrioritiesInArrivalOrder) {
    // Sized up front, since the queue is given the items' addresses and a growing vector would
    // move them.
    std::vector<Item> items(8);
    const float priorities[] = {5, 1, 3, 1, 9, 3, 0.5f, 1};
    FixedPriorityQueue<Item> queue(8);
    for (int i = 0; i < 8; ++i) {
        items[static_cast<size_t>(i)].id = i;
        queue.Enqueue(&items[static_cast<size_t>(i)], priorities[i]);
    }
    std::vector<int> order;
    while (queue.Count() > 0) order.push_back(queue.Dequeue()->id);
    // Item 6 has 0.5 and leads; items 1, 3 and 7 share 1 and keep their arrival order; then come 2
    // and 5 with 3, 0 with 5 and 4 with 9.
    EXPECT_EQ(order, (std::vector<int>{6, 1, 3, 7, 2, 5, 0, 4}));
}

TEST(FixedPriorityQueue, FullEmptyAndRequeueErrors) {
    Item a, b, c;
    FixedPriorityQueue<Item> queue(2);
    queue.Enqueue(&a, 1);
    EXPECT_THROW(queue.Enqueue(&a, 2), std::logic_error);  // already in
    queue.Enqueue(&b, 2);
    // The refused item leaves the queue as it was, so the count stays at 2.
    EXPECT_THROW(queue.Enqueue(&c, 0), std::length_error);
    EXPECT_EQ(queue.Count(), 2);
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_FALSE(queue.Contains(&a));
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);
    queue.Enqueue(&c, 0);  // room again after Clear, and a cleared entry can go back in
    queue.Enqueue(&a, 1);
    EXPECT_EQ(queue.Dequeue(), &c);
}
