/*
 * Keeps the heap in one array, where the entry in slot i has its children in slots 2i and 2i + 1,
 * and writes each entry's slot back into the entry. Enqueue adds at the end and sifts up; Dequeue
 * moves the last entry to the top and sifts it down. The stored slot lets Contains answer without
 * a search, but it also means that an entry can be in only one queue at a time.
 */
#pragma once
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/FixedPriorityQueueNode.h"

// A binary min-heap of entries with float priorities and a capacity fixed when it is made: the smallest
// priority comes out first, equal priorities in the order they went in. It stores pointers; the entries
// (which derive from FixedPriorityQueueNode) belong to the caller. Going past the capacity throws.
template <class T>
class FixedPriorityQueue {
    static_assert(std::derived_from<T, FixedPriorityQueueNode>, "entries derive from FixedPriorityQueueNode");

  public:
    // One slot more than the capacity, as slot 0 stays unused: a size of 3 makes 4 slots. A
    // negative size counts as 0.
    explicit FixedPriorityQueue(int maxSize)
        : heap(static_cast<size_t>(maxSize > 0 ? maxSize : 0) + 1, nullptr) {}

    int Count() const { return count; }
    int MaxSize() const { return static_cast<int>(heap.size()) - 1; }

    void Clear() {
        // Writes to the queued entries, so they must still be alive when the queue is cleared.
        for (int i = 1; i <= count; ++i) heap[static_cast<size_t>(i)]->heapIndex = 0;
        count = 0;
    }

    bool Contains(const T* node) const {
        int i = node->heapIndex;
        // The pointer comparison matters for an entry that sits in another queue: its index may be
        // in range here while the slot holds something else.
        return i > 0 && i <= count && heap[static_cast<size_t>(i)] == node;
    }

    void Enqueue(T* node, float priority) {
        if (count >= MaxSize())
            throw std::length_error("FixedPriorityQueue::Enqueue(). The queue is full (" +
                                    std::to_string(MaxSize()) + " entries)");
        if (Contains(node))
            throw std::logic_error("FixedPriorityQueue::Enqueue(). The entry is queued already");
        node->queuePriority = priority;
        // The counter runs on through Clear and Dequeue, so later entries compare as later on
        // equal priorities.
        node->insertion = nextInsertion++;
        ++count;
        Place(node, count);
        SiftUp(count);
    }

    T* Dequeue() {
        if (count == 0) throw std::out_of_range("FixedPriorityQueue::Dequeue(). The queue is empty");
        T* first = At(1);
        first->heapIndex = 0;
        T* last = At(count);
        heap[static_cast<size_t>(count)] = nullptr;
        --count;
        // When the entry taken was the only one, first and last are the same, and placing it again
        // would undo its index of 0.
        if (count > 0) {
            Place(last, 1);
            SiftDown(1);
        }
        return first;
    }

    T* First() const { return count > 0 ? At(1) : nullptr; }

  private:
    T* At(int i) const { return heap[static_cast<size_t>(i)]; }
    void Place(T* node, int i) {
        heap[static_cast<size_t>(i)] = node;
        node->heapIndex = i;
    }
    static bool Before(const T* a, const T* b) {
        if (a->queuePriority != b->queuePriority) return a->queuePriority < b->queuePriority;
        return a->insertion < b->insertion;
    }
    // Moves later-ranking parents down one slot at a time and writes the node once its place is
    // known. From slot 5 the parents tried are 2 and then 1.
    void SiftUp(int i) {
        T* node = At(i);
        while (i > 1) {
            int parent = i / 2;
            if (!Before(node, At(parent))) break;
            Place(At(parent), i);
            i = parent;
        }
        Place(node, i);
    }
    void SiftDown(int i) {
        T* node = At(i);
        for (;;) {
            int child = i * 2;
            if (child > count) break;
            // Takes the child that comes out earlier; moving up the other one would put it above
            // its sibling in the wrong order.
            if (child + 1 <= count && Before(At(child + 1), At(child))) ++child;
            if (!Before(At(child), node)) break;
            Place(At(child), i);
            i = child;
        }
        Place(node, i);
    }

    std::vector<T*> heap;  // 1-based; slot 0 unused
    int count = 0;
    std::uint64_t nextInsertion = 0;
};
