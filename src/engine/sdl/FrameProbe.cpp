/*
 * Measures what each logged frame costs the thread that runs it and records the moment of the
 * first present. Begin stores the starting clocks and counters, the header's marks store processor
 * times along the way, and End turns the differences into a sample kept in memory. The destructor
 * writes the samples out, so the log file is not touched while frames run. The calls belong on one
 * thread, since the processor clock and the counters are per thread.
 */
#include "engine/sdl/FrameProbe.h"

#include <dlfcn.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/app/Platform.h"

namespace engine {
namespace {
double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
// The main thread's page faults (minor and major) and involuntary context switches so far.
void Counts(long& faults, long& switches) {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    faults = u.ru_minflt + u.ru_majflt;
    switches = u.ru_nivcsw;
}
constexpr std::size_t samplesKept = 1 << 20;  // about five hours of frames, reserved at start
}  // namespace

FrameProbe::FrameProbe() {
    if (const char* path = std::getenv("ICEBERRY_FRAME_LOG"); path && *path) {
        logPath = path;
        logging = true;
        // Reserved in full so that no push_back reallocates inside a running frame; End stops
        // adding at the same count.
        samples.reserve(samplesKept);
        startWall = Seconds(CLOCK_MONOTONIC);
    }
    // Present only when tools/alloc_counter is preloaded (never in the browser, which preloads nothing).
    if constexpr (!Platform::browser)
        frameMark = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "iceberry_alloc_frame_mark"));
}

FrameProbe::~FrameProbe() {
    if (!logging) return;
    FILE* f = std::fopen(logPath.c_str(), "w");
    if (!f) return;
    std::fprintf(f, "# seconds wall_ms cpu_ms faults preempted step_ms draw_ms present_ms\n");
    for (const Sample& s : samples)
        std::fprintf(f, "%.4f %.3f %.3f %ld %ld %.3f %.3f %.3f\n", s.at, s.wallMs, s.cpuMs, s.faults,
                     s.switches, s.stepMs, s.drawMs, s.presentMs);
    std::fclose(f);
}

double FrameProbe::Cpu() {
    return Seconds(CLOCK_THREAD_CPUTIME_ID);
}

void FrameProbe::StampFirstPresent() {
    firstDone = true;
    const char* path = std::getenv("ICEBERRY_FIRST_PRESENT_FILE");
    if (!path || !*path) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (FILE* f = std::fopen(path, "w")) {
        // Nanoseconds are cut to microseconds and padded to six digits: 1234567 ns becomes
        // .001234.
        std::fprintf(f, "%lld.%06ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec / 1000);
        std::fclose(f);
    }
}

void FrameProbe::Begin() {
    open = true;
    beganWall = Seconds(CLOCK_MONOTONIC);
    beganCpu = drawCpu = presentCpu = Cpu();
    Counts(beganFaults, beganSwitches);
}

void FrameProbe::End() {
    if (!open) return;
    open = false;
    if (samples.size() >= samplesKept) return;
    const double wall = Seconds(CLOCK_MONOTONIC), cpu = Cpu();
    // A part the renderer did not mark (a frame drawn elsewhere) counts as none.
    const double drawn = std::max(drawCpu, beganCpu), presenting = std::max(presentCpu, drawn);
    long faults = 0, switches = 0;
    Counts(faults, switches);
    // The three parts add up to cpuMs: with marks 4 ms and 6 ms after the start and the end at 7
    // ms, they are 4, 2 and 1.
    samples.push_back({beganWall - startWall, (wall - beganWall) * 1e3, (cpu - beganCpu) * 1e3,
                       faults - beganFaults, switches - beganSwitches, (drawn - beganCpu) * 1e3,
                       (presenting - drawn) * 1e3, (cpu - presenting) * 1e3});
}

}  // namespace engine
