#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class Behaviour;

// Runs the routines of one scene: the first step at once, then one resume pass per frame in start order.
class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour* owner, Routine routine);
    // Ends every routine of the owner; one that is running now (or whose wait is being asked) ends when
    // it next suspends.
    void StopAll(Behaviour* owner);
    // Ends the owner's routine of that id the same way; nothing when it is another's or has ended.
    void Stop(const Behaviour* owner, std::uint64_t id);
    // Resumes every routine whose wait is over; a routine that suspended in this frame waits for the next.
    void ResumePass();
    bool IsRunning(std::uint64_t id) const;
    int CountOf(const Behaviour* owner) const;
    int count() const;

  private:
    friend class RoutinePromise;
    struct Entry {
        Routine::Handle handle;
        std::uint64_t id;
        Behaviour* owner;
        bool stopRequested;
    };
    void Run(size_t index);
    void Finish(size_t index);
    void Destroy(Entry& e);
    void ResumeWaitersOf(std::uint64_t id);
    bool IsExecuting(std::uint64_t id) const;
    void Compact();

    std::vector<Entry> entries;
    // Ids of routines inside resume() or whose wait is being asked, innermost last: their frames are in
    // use, so a stop only marks them.
    std::vector<std::uint64_t> executing;
    std::uint64_t nextId = 1;
    // Suspended routines that wait for another routine to end: while there are none, an ending routine
    // has nobody to wake and the entries are not searched (that search would make ending n routines n^2).
    int routineWaits = 0;
    int busy = 0;  // inside a loop over the entries: no compaction until it ends
};

}  // namespace engine
