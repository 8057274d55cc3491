#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What bench/startup and tools/alloc_counter read from a windowed run, switched on from outside and
// costing a test of a flag per frame when off:
// - ICEBERRY_FIRST_PRESENT_FILE=path: the wall-clock time right after the first frame reached the window
//   (seconds since the epoch) is written there;
// - ICEBERRY_FRAME_LOG=path: one line per shown frame (seconds since start, the main thread's wall and
//   processor milliseconds from the first event pump of the frame to its present, and the page faults
//   and involuntary context switches of the main thread in that time, and the processor milliseconds of
//   its three parts: the step up to drawing, the drawing, the present), written at exit;
// - the allocation counter's LD_PRELOAD shim: its frame mark is called after every present.
class FrameProbe {
  public:
    FrameProbe();
    ~FrameProbe();
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;

    // The frame's work starts (the host pumps events; repeated calls keep the first).
    void FrameBegins() {
        if (logging && !open) Begin();
    }
    // The loop waits: what ran since the pump was no frame.
    void Idle() { open = false; }
    // The renderer starts drawing the frame, then hands it to the window.
    void DrawBegins() {
        if (open) drawCpu = Cpu();
    }
    void PresentBegins() {
        if (open) presentCpu = Cpu();
    }
    void Presented() {
        if (!firstDone) StampFirstPresent();
        if (logging) End();
        if (frameMark) frameMark();
    }

  private:
    struct Sample {
        double at = 0, wallMs = 0, cpuMs = 0;
        long faults = 0, switches = 0;
        double stepMs = 0, drawMs = 0, presentMs = 0;
    };
    static double Cpu();
    void StampFirstPresent();
    void Begin();
    void End();

    bool firstDone = false, logging = false, open = false;
    void (*frameMark)() = nullptr;
    double startWall = 0, beganWall = 0, beganCpu = 0, drawCpu = 0, presentCpu = 0;
    long beganFaults = 0, beganSwitches = 0;
    std::string logPath;
    std::vector<Sample> samples;
};

}  // namespace engine
