#pragma once
#include <cstdint>

namespace engine {

class RoutineScheduler;

// Names a started routine; `co_await StartRoutine(...)` waits until it has ended.
struct RoutineHandle {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;

    bool valid() const { return scheduler != nullptr; }
    bool IsRunning() const;
};

}  // namespace engine
