#include "server/replay/ReplayWorker.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "engine/core/Log.h"
#include "server/replay/ReplayMessages.h"

namespace {
// Far more than a replay takes (the game's scene is a few MiB), far less than a runaway may grab.
constexpr rlim_t MemoryLimit = rlim_t{1} << 30;
}  // namespace

int RunReplayWorker(int in, int out) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() == 1) return 1;  // the server went before we could be told
#if !defined(__SANITIZE_ADDRESS__)
    // (AddressSanitizer reserves terabytes of address space: no limit under it.)
    rlimit memory{MemoryLimit, MemoryLimit};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    rlimit core{0, 0};
    ::setrlimit(RLIMIT_CORE, &core);
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    std::string job;
    while (ReplayMessages::ReadFrame(in, job)) {
        RoundRecord round;
        int coins = 0;
        std::string error;
        ReplayOutcome outcome;
        if (ReplayMessages::ReadJob(job, round, coins, error))
            outcome = RoundReplay::Play(round, coins);
        else
            outcome.detail = error;
        if (!ReplayMessages::WriteFrame(out, ReplayMessages::Outcome(outcome))) return 1;
    }
    return 0;
}
