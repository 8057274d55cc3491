#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine {

// Who subscribed: an (object, member function) pair, an explicit key, or a number handed out by Add.
struct EventKey {
    const void* object = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    std::uint64_t id = 0;

    bool operator==(const EventKey& o) const {
        return object == o.object && id == o.id && std::memcmp(method, o.method, sizeof(method)) == 0;
    }
    template <class C, class M>
    static EventKey Member(const C* obj, M method) {
        static_assert(sizeof(M) <= sizeof(EventKey::method), "member function pointer too large");
        EventKey key;
        key.object = obj;
        std::memcpy(key.method, &method, sizeof(M));
        return key;
    }
    static EventKey Of(const void* key) {
        EventKey k;
        k.object = key;
        k.id = 1;  // tells an explicit key apart from an (object, member) pair on the same object
        return k;
    }
};

// A typed list of callbacks called in the order added. Adding or removing replaces the list as one
// step, so a handler may remove itself or add others while the event is raised without disturbing
// that raise. Raising with no subscriber does nothing and allocates nothing.
//
// Subscribe(...) returns a Subscription that removes the callback when it goes (or at Reset()): the
// form for components that listen to an event living longer than they do. A copy of an event takes
// its callbacks but none of the handles: those stay with the original.
template <class... Args>
class Event {
  public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : entries(other.entries) {}
    Event& operator=(const Event& other) {
        entries = other.entries;
        return *this;
    }
    Event(Event&& other) noexcept : entries(std::move(other.entries)), anchor(std::move(other.anchor)) {
        if (anchor) *anchor = this;
    }
    Event& operator=(Event&& other) noexcept {
        if (this == &other) return *this;
        if (anchor) *anchor = nullptr;
        entries = std::move(other.entries);
        anchor = std::move(other.anchor);
        if (anchor) *anchor = this;
        return *this;
    }
    ~Event() {
        if (anchor) *anchor = nullptr;  // handles still out there find nothing to remove
    }

    // Subscribes a member function; Remove(obj, method) finds it again. The function may be one of a
    // base class (Add(this, &PopupUI::Hide) from a popup) and may be const; virtual ones dispatch as
    // a call through obj does.
    template <class O, class C, class R, class... P>
    requires std::is_base_of_v<C, O>
    void Add(O* obj, R (C::*method)(P...)) {
        C* target = obj;
        Insert(EventKey::Member(target, method), Bind(target, method));
    }
    template <class O, class C, class R, class... P>
    requires std::is_base_of_v<C, O>
    void Add(const O* obj, R (C::*method)(P...) const) {
        const C* target = obj;
        Insert(EventKey::Member(target, method), Bind(target, method));
    }
    template <class O, class C, class R, class... P>
    requires std::is_base_of_v<C, O>
    void Remove(const O* obj, R (C::*method)(P...)) {
        const C* target = obj;
        Erase(EventKey::Member(target, method));
    }
    template <class O, class C, class R, class... P>
    requires std::is_base_of_v<C, O>
    void Remove(const O* obj, R (C::*method)(P...) const) {
        const C* target = obj;
        Erase(EventKey::Member(target, method));
    }
    // Subscribes a callable under an explicit key.
    void Add(const void* key, Callback callback) { Insert(EventKey::Of(key), std::move(callback)); }
    void Remove(const void* key) { Erase(EventKey::Of(key)); }
    // Subscribes a callable and returns a number that removes it.
    std::uint64_t Add(Callback callback) {
        EventKey key;
        key.id = NextId();
        Insert(key, std::move(callback));
        return key.id;
    }
    void Remove(std::uint64_t token) {
        EventKey key;
        key.id = token;
        Erase(key);
    }
    void Clear() { entries.reset(); }

    // The same subscriptions, owned by the returned handle.
    template <class O, class C, class R, class... P>
    requires std::is_base_of_v<C, O> Subscription Subscribe(O* obj, R (C::*method)(P...)) {
        C* target = obj;
        return Handle(Bind(target, method));
    }
    template <class O, class C, class R, class... P>
    requires std::is_base_of_v<C, O> Subscription Subscribe(const O* obj, R (C::*method)(P...) const) {
        const C* target = obj;
        return Handle(Bind(target, method));
    }
    Subscription Subscribe(Callback callback) { return Handle(std::move(callback)); }

    void Raise(Args... args) const {
        if (!entries) return;
        std::shared_ptr<const List> current = entries;  // this raise keeps its own list
        for (const auto& e : *current) e.callback(args...);
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    size_t Count() const { return entries ? entries->size() : 0; }
    bool HasSubscribers() const { return Count() > 0; }

  private:
    struct Entry {
        EventKey key;
        Callback callback;
    };
    using List = std::vector<Entry>;

    void Insert(const EventKey& key, Callback callback) {
        auto next = std::make_shared<List>(entries ? *entries : List{});
        next->push_back({key, std::move(callback)});
        entries = std::move(next);
    }
    // Removes the last subscription with the key, as a delegate's minus does.
    void Erase(const EventKey& key) {
        if (!entries) return;
        for (size_t i = entries->size(); i-- > 0;) {
            if ((*entries)[i].key == key) {
                auto next = std::make_shared<List>(*entries);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                if (next->empty())
                    entries.reset();
                else
                    entries = std::move(next);
                return;
            }
        }
    }
    template <class T, class M>
    static Callback Bind(T* target, M method) {
        return [target, method](Args... args) { (target->*method)(args...); };
    }
    Subscription Handle(Callback callback) {
        std::uint64_t token = Add(std::move(callback));
        if (!anchor) anchor = std::make_shared<void*>(this);
        return Subscription(anchor, &RemoveToken, token);
    }
    static void RemoveToken(void* event, std::uint64_t token) { static_cast<Event*>(event)->Remove(token); }
    static std::uint64_t NextId() {
        static std::uint64_t next = 1ull << 32;
        return ++next;
    }

    std::shared_ptr<const List> entries;
    std::shared_ptr<void*> anchor;  // made by the first Subscribe: lets handles outlive the event
};

}  // namespace engine
