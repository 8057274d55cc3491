#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Vector3.h"
#include "util/RaycastHit.h"

namespace ferrow {

// Stack operations, random picks, shuffling and a distance sort over lists and arrays. An operation that
// needs an element and finds the collection empty throws std::out_of_range to its caller.
class Extensions {
  public:
    // The last element, left in place.
    template <class T>
    static T& Peek(std::vector<T>& list) {
        RequireElements(list.size(), "Peek");
        return list.back();
    }
    template <class T>
    static const T& Peek(const std::vector<T>& list) {
        RequireElements(list.size(), "Peek");
        return list.back();
    }

    // Appends the element; returns the same list.
    template <class T, class U>
    static std::vector<T>& Push(std::vector<T>& list, U&& element) {
        list.push_back(std::forward<U>(element));
        return list;
    }

    // Takes the last element off and returns it.
    template <class T>
    static T Pop(std::vector<T>& list) {
        RequireElements(list.size(), "Pop");
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }

    // A new list of the hits, nearest first by the distance from origin to each hit object's position
    // (the object, not the point the ray met). Equal distances come in no particular order.
    static std::vector<RaycastHit> Sort(const std::vector<RaycastHit>& hits, engine::Vector3 origin) {
        std::vector<std::pair<float, RaycastHit>> keyed;
        keyed.reserve(hits.size());
        for (const RaycastHit& hit : hits) {
            if (!hit.transform) throw std::invalid_argument("Extensions::Sort(). A hit without an object");
            keyed.emplace_back((hit.transform->position() - origin).sqrMagnitude(), hit);
        }
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<RaycastHit> sorted;
        sorted.reserve(keyed.size());
        for (const auto& k : keyed) sorted.push_back(k.second);
        return sorted;
    }

    // Shuffles in place with the shared random generator: for each i below n - 1, swaps element i with a
    // drawn j from i to n - 1. Returns the same collection (a list, std::array or plain array).
    template <class C>
    static C& Shuffle(C& collection) {
        const int n = static_cast<int>(std::size(collection));
        for (int i = 0; i < n - 1; ++i) {
            int j = engine::Random::RangeExclusive(i, n);
            using std::swap;
            swap(collection[static_cast<std::size_t>(i)], collection[static_cast<std::size_t>(j)]);
        }
        return collection;
    }

    // An element at a uniformly drawn index.
    template <class C>
    static auto& GetRandom(C& collection) {
        const std::size_t n = std::size(collection);
        RequireElements(n, "GetRandom");
        return collection[static_cast<std::size_t>(engine::Random::RangeExclusive(0, static_cast<int>(n)))];
    }

  private:
    static void RequireElements(std::size_t count, const char* operation) {
        if (count == 0)
            throw std::out_of_range(std::string("Extensions::") + operation + "(). The collection is empty");
    }
};

}  // namespace ferrow
