#pragma once

namespace ferrow {

// Easing curves from a progress value to a weight between 0 and 1. Each computes its formula on the
// argument as given (never clamped) and clamps only the result to 0..1. Within a pair the curve ending
// in 10 is 1 minus the one ending in 01; the comments give the formula and where it runs as x goes 0 to 1.
class LerpCurves {
  public:
    // 0.5 + 0.5 cos(pi x): from 1 to 0.
    static float SofterInSofterOut01(float valueFrom0to1);
    // 0.5 - 0.5 cos(pi x): from 0 to 1.
    static float SofterInSofterOut10(float valueFrom0to1);
    // (0.5 - 0.5 cos(pi x))^2: from 0 to 1.
    static float SoftestInSoftOut01(float valueFrom0to1);
    // 1 - (0.5 - 0.5 cos(pi x))^2: from 1 to 0.
    static float SoftestInSoftOut10(float valueFrom0to1);
    // x^2 (3 - 2x): from 0 to 1.
    static float SmoothStep01(float valueFrom0to1);
    // 1 - x^2 (3 - 2x): from 1 to 0.
    static float SmoothStep10(float valueFrom0to1);
    // x^3 ((6x - 15) x + 10): from 0 to 1.
    static float SmootherStep01(float valueFrom0to1);
    // 1 - x^3 ((6x - 15) x + 10): from 1 to 0.
    static float SmootherStep10(float valueFrom0to1);
    // x: from 0 to 1.
    static float Linear01(float valueFrom0to1);
    // x^3: from 0 to 1.
    static float SoftInHardOut01(float valueFrom0to1);
    // 1 - x^3: from 1 to 0.
    static float SoftInHardOut10(float valueFrom0to1);
    // (1 - x)^3: from 1 to 0.
    static float HardInSoftOut01(float valueFrom0to1);
    // 1 - (1 - x)^3: from 0 to 1.
    static float HardInSoftOut10(float valueFrom0to1);

  private:
    static constexpr float Pi = 3.1415927f;
    static float To01(float val);
    static float Cube(float x);
    static float SofterInSofterOut(float x);
    static float SmoothStep(float x);
    static float SmootherStep(float x);
};

}  // namespace ferrow
