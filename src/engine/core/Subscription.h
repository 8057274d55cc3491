#pragma once
#include <cstdint>
#include <memory>

namespace engine {

// Owns one subscription to an Event and removes it when it goes: a component that listens to a
// long-lived event (a single instance's, such as the save data's or the advertising facade's) keeps
// one as a field, so the subscription ends with the component at the latest. Reset() ends it early.
// Safe in either order: when the event goes first, the handle simply has nothing left to remove.
class [[nodiscard]] Subscription {
  public:
    using Remover = void (*)(void* event, std::uint64_t id);

    Subscription() = default;
    Subscription(std::weak_ptr<void*> event, Remover remover, std::uint64_t id)
        : target(std::move(event)), remove(remover), token(id) {}
    ~Subscription() { Reset(); }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept { Take(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }

    // Removes the subscription now (nothing when there is none).
    void Reset() {
        if (auto anchor = target.lock(); anchor && *anchor && remove) remove(*anchor, token);
        target.reset();
        remove = nullptr;
        token = 0;
    }
    // Holds a subscription to an event that still exists.
    bool active() const {
        auto anchor = target.lock();
        return anchor && *anchor && remove;
    }

  private:
    void Take(Subscription& other) {
        target = std::move(other.target);
        remove = other.remove;
        token = other.token;
        other.target.reset();
        other.remove = nullptr;
        other.token = 0;
    }

    std::weak_ptr<void*> target;  // the event's anchor: the event's address while it lives
    Remover remove = nullptr;
    std::uint64_t token = 0;
};

}  // namespace engine
