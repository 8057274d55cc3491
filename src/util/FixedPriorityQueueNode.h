#pragma once
#include <cstdint>

// The bookkeeping a FixedPriorityQueue keeps inside each of its entries.
class FixedPriorityQueueNode {
  public:
    float priority() const { return queuePriority; }
    // The entry's place in the queue's heap; 0 while it is not in a queue.
    int queueIndex() const { return heapIndex; }

  private:
    template <class T>
    friend class FixedPriorityQueue;
    float queuePriority = 0;
    int heapIndex = 0;
    std::uint64_t insertion = 0;  // breaks ties: among equal priorities, first in comes out first
};
