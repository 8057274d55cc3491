#pragma once
#include <algorithm>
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

// A typed list of callbacks called in the order added. A raise keeps the list it started with: a handler
// may remove itself or add others while the event is raised without disturbing that raise (the change
// goes to a copy, which becomes the list). Raising with no subscriber does nothing and allocates nothing;
// a member function subscribed and removed again allocates nothing once the list has room (Reserve), as
// a popup's button subscribed to each time the popup opens during play.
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
    Event(Event&& other) noexcept
        : entries(std::move(other.entries)), spare(std::move(other.spare)), anchor(std::move(other.anchor)) {
        if (anchor) *anchor = this;
    }
    Event& operator=(Event&& other) noexcept {
        if (this == &other) return *this;
        if (anchor) *anchor = nullptr;
        entries = std::move(other.entries);
        spare = std::move(other.spare);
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
        Insert(EventKey::Member(target, method), {}, &CallMember<C, R (C::*)(P...)>);
    }
    template <class O, class C, class R, class... P>
    requires std::is_base_of_v<C, O>
    void Add(const O* obj, R (C::*method)(P...) const) {
        const C* target = obj;
        Insert(EventKey::Member(target, method), {}, &CallMember<const C, R (C::*)(P...) const>);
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
    void Add(const void* key, Callback callback) { Insert(EventKey::Of(key), std::move(callback), nullptr); }
    void Remove(const void* key) { Erase(EventKey::Of(key)); }
    // Subscribes a callable and returns a number that removes it.
    std::uint64_t Add(Callback callback) {
        EventKey key;
        key.id = NextId();
        Insert(key, std::move(callback), nullptr);
        return key.id;
    }
    void Remove(std::uint64_t token) {
        EventKey key;
        key.id = token;
        Erase(key);
    }
    void Clear() {
        if (entries && entries.use_count() == 1)
            entries->clear();
        else
            entries.reset();  // a raise in progress keeps its list
    }
    // Room for `count` subscribers, also for when a raise is changing them: adding and removing that many
    // member functions then allocates nothing.
    void Reserve(std::size_t count) {
        Writable().reserve(count);
        if (!spare) spare = std::make_shared<List>();
        spare->reserve(count);
    }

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
        if (!entries || entries->empty()) return;
        std::shared_ptr<const List> current = entries;  // this raise keeps its own list
        for (const auto& e : *current) e.thunk ? e.thunk(e.key, args...) : e.callback(args...);
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    size_t Count() const { return entries ? entries->size() : 0; }
    bool HasSubscribers() const { return Count() > 0; }

  private:
    struct Entry {
        EventKey key;
        Callback callback;
        // A member function's call: its object and pointer are in the key (no callback is made).
        void (*thunk)(const EventKey&, Args...) = nullptr;
    };
    using List = std::vector<Entry>;

    void Insert(const EventKey& key, Callback callback, void (*thunk)(const EventKey&, Args...)) {
        Writable().push_back({key, std::move(callback), thunk});
    }
    // Removes the last subscription with the key, as a delegate's minus does.
    void Erase(const EventKey& key) {
        if (!entries) return;
        for (size_t i = entries->size(); i-- > 0;) {
            if ((*entries)[i].key == key) {
                List& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    // The list to change: this one, unless a raise in progress (or a copy of the event) holds it too;
    // then a copy, made in the spare list when no one holds that any more.
    List& Writable() {
        if (entries && entries.use_count() == 1) return *entries;
        std::shared_ptr<List> next =
            spare && spare.use_count() == 1 ? std::move(spare) : std::make_shared<List>();
        next->clear();
        if (entries) {
            next->assign(entries->begin(), entries->end());
            // The list held is the next spare when it owns nothing (member functions only): whatever a
            // callable holds goes with the raise, as it always has.
            if (std::none_of(entries->begin(), entries->end(),
                             [](const Entry& e) { return static_cast<bool>(e.callback); }))
                spare = std::move(entries);
        }
        entries = std::move(next);
        return *entries;
    }
    template <class T, class M>
    static void CallMember(const EventKey& key, Args... args) {
        M method;
        std::memcpy(&method, key.method, sizeof(M));
        (static_cast<T*>(const_cast<void*>(key.object))->*method)(args...);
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

    std::shared_ptr<List> entries;
    std::shared_ptr<List> spare;    // a list a raise held, kept for the next change made during a raise
    std::shared_ptr<void*> anchor;  // made by the first Subscribe: lets handles outlive the event
};

}  // namespace engine
