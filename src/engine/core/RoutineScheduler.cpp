/*
 * Keeps coroutines in a vector in start order and drives each from one suspension to the next. A
 * start runs the first step at once; Suspend then records in the promise what is awaited, and the
 * frame pass tests that record and resumes what is ready. An ended routine leaves an entry with a
 * null handle, because callers further up the stack may still hold indices. Such entries are
 * erased only when no loop or routine step is active.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
    return scheduler && scheduler->IsRunning(id);
}

RoutinePromise::Awaiter RoutinePromise::await_transform(RoutineHandle other) {
    Awaiter a{this, RoutineWaitKind::Routine};
    a.waitId = other.id;
    // A routine that has already ended, or an empty handle, makes the wait ready.
    a.ready = !other.IsRunning();
    return a;
}

void RoutinePromise::Suspend(const Awaiter& a) {
    kind = a.kind;
    secondsLeft = a.seconds;
    poll = a.poll;
    pollContext = a.context;
    waitId = a.waitId;
    // ResumePass compares this stamp with the current frame, so a routine suspended during Update
    // is not resumed by the pass later in that frame.
    suspendFrame = Time::frameCount();
    if (kind == RoutineWaitKind::Routine && scheduler) ++scheduler->routineWaits;
}

RoutineScheduler::RoutineScheduler() {
    entries.reserve(128);
    executing.reserve(16);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto& p = h.promise();
    p.scheduler = this;
    p.owner = owner;
    p.id = nextId++;
    entries.push_back({h, p.id, owner, false});
    RoutineHandle handle{this, p.id};
    // The first step may run to the end, so the returned handle can already report false from
    // IsRunning.
    Run(entries.size() - 1);
    return handle;
}

void RoutineScheduler::Run(size_t index) {
    std::uint64_t id = entries[index].id;
    // The promise lives in the coroutine frame, not in the vector, so this reference survives
    // growth of the entries.
    auto& promise = entries[index].handle.promise();
    if (promise.kind == RoutineWaitKind::Routine) --routineWaits;
    // Cleared before resuming, so that a routine which ends in this step is not subtracted from
    // routineWaits again by Destroy.
    promise.kind = RoutineWaitKind::None;
    executing.push_back(id);
    entries[index].handle.resume();
    executing.pop_back();
    // The vector may have grown while the routine ran: look the entry up again.
    Entry& e = entries[index];
    if (e.handle.done() || e.stopRequested) Finish(index);
}

void RoutineScheduler::Finish(size_t index) {
    Entry& e = entries[index];
    bool completed = e.handle.done();
    std::uint64_t id = e.id;
    Destroy(e);
    // Only completion wakes waiters at once; those of a stopped routine are picked up by a later
    // ResumePass. The handle is already null here, so a waiter asking about this id sees it as
    // ended.
    if (completed) ResumeWaitersOf(id);
    if (busy == 0 && executing.empty()) Compact();
}

void RoutineScheduler::Destroy(Entry& e) {
    if (e.handle.promise().kind == RoutineWaitKind::Routine) --routineWaits;
    e.handle.destroy();
    e.handle = {};
    e.owner = nullptr;
}

void RoutineScheduler::ResumeWaitersOf(std::uint64_t id) {
    if (routineWaits == 0) return;
    ++busy;
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (!e.handle || e.stopRequested || IsExecuting(e.id)) continue;
        auto& p = e.handle.promise();
        // This can cascade: if C waits for B and B for A, the end of A resumes B, and if B then
        // ends, C resumes inside the same call.
        if (p.kind == RoutineWaitKind::Routine && p.waitId == id) Run(i);
    }
    --busy;
}

bool RoutineScheduler::IsExecuting(std::uint64_t id) const {
    return std::find(executing.begin(), executing.end(), id) != executing.end();
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    ++busy;
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (!e.handle || e.owner != owner) continue;
        if (IsExecuting(e.id)) {
            e.stopRequested = true;  // ended by Run() when it next suspends
        } else {
            Destroy(e);
        }
    }
    --busy;
    if (busy == 0 && executing.empty()) Compact();
}

void RoutineScheduler::Stop(const Behaviour* owner, std::uint64_t id) {
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (e.id != id) continue;
        // Ids are unique, so the search ends at the first match, even when the owner differs.
        if (!e.handle || e.owner != owner) return;
        if (IsExecuting(id)) {
            e.stopRequested = true;  // ended by Run() when it next suspends
            return;
        }
        Destroy(e);
        if (busy == 0 && executing.empty()) Compact();
        return;
    }
}

void RoutineScheduler::ResumePass() {
    ++busy;
    const std::int64_t frame = Time::frameCount();
    const float dt = Time::deltaTime();
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (!entries[i].handle || entries[i].stopRequested) continue;
        auto& p = entries[i].handle.promise();
        // Also keeps a routine that was woken earlier in this pass by another's end, and suspended
        // again, from taking a second step.
        if (p.suspendFrame == frame) continue;
        bool ready = false;
        switch (p.kind) {
            case RoutineWaitKind::None:
            case RoutineWaitKind::Frame:
                ready = true;
                break;
            case RoutineWaitKind::Seconds:
                // With a wait of 0.5 and steps of 0.2, the remainder goes 0.3, 0.1, -0.1, so the
                // third counted pass resumes it. The overshoot is not carried into the next wait.
                p.secondsLeft -= dt;
                ready = p.secondsLeft <= 0;
                break;
            case RoutineWaitKind::Poll:
                // The condition lives in the routine's frame and may stop this very routine (or switch
                // off its object): the frame must outlast the call, so the stop waits as in a step.
                executing.push_back(entries[i].id);
                ready = p.poll(p.pollContext);
                executing.pop_back();
                if (entries[i].stopRequested) {
                    Finish(i);
                    continue;
                }
                break;
            case RoutineWaitKind::Routine:
                ready = !IsRunning(p.waitId);
                break;
        }
        if (ready) Run(i);
    }
    --busy;
    Compact();
}

void RoutineScheduler::Compact() {
    // remove_if keeps the order of the survivors, which preserves start order, but it shifts their
    // indices.
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.handle; }),
                  entries.end());
}

// A routine marked for stopping counts as ended even while its frame still exists, and so does an
// id no longer in the list.
bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    for (const auto& e : entries)
        if (e.id == id) return static_cast<bool>(e.handle) && !e.stopRequested;
    return false;
}

int RoutineScheduler::CountOf(const Behaviour* owner) const {
    int n = 0;
    for (const auto& e : entries)
        if (e.handle && !e.stopRequested && e.owner == owner) ++n;
    return n;
}

int RoutineScheduler::count() const {
    int n = 0;
    for (const auto& e : entries)
        if (e.handle && !e.stopRequested) ++n;
    return n;
}

}  // namespace engine
