/*
 * Computes easing weights from a few shared unclamped formulas, each public curve passing its
 * result through To01 as the last step. Because the progress value itself is not limited, going
 * past 1 does not always hold the end value: SmoothStep01(2) works out 4 * (3 - 4) = -4 and
 * returns 0.
 */
#include "util/LerpCurves.h"

#include <algorithm>
#include <cmath>

namespace ferrow {

// A NaN comes out as NaN, since both comparisons are false and keep the first argument.
float LerpCurves::To01(float val) {
    return std::max(std::min(val, 1.0f), 0.0f);
}
float LerpCurves::Cube(float x) {
    return static_cast<float>(std::pow(x, 3));
}

// The unclamped halves that the curves of a pair share.
float LerpCurves::SofterInSofterOut(float x) {
    // Gives 0, 0.5 and 1 at x = 0, 0.5 and 1, then turns back and reaches 0 again at x = 2.
    return 0.5f - 0.5f * std::cos(Pi * x);
}
float LerpCurves::SmoothStep(float x) {
    return x * x * (3.0f - 2.0f * x);
}
float LerpCurves::SmootherStep(float x) {
    // At x = 0.5 this is 0.125 * ((3 - 15) * 0.5 + 10) = 0.5.
    return Cube(x) * ((6.0f * x - 15.0f) * x + 10.0f);
}

float LerpCurves::SofterInSofterOut01(float valueFrom0to1) {
    // The curve ending in 01 falls here and its partner rises, the reverse of the SmoothStep pair.
    return To01(0.5f + 0.5f * std::cos(Pi * valueFrom0to1));
}
float LerpCurves::SofterInSofterOut10(float valueFrom0to1) {
    return To01(SofterInSofterOut(valueFrom0to1));
}
float LerpCurves::SoftestInSoftOut01(float valueFrom0to1) {
    float s = SofterInSofterOut(valueFrom0to1);
    // Squaring holds the weight down for longer: halfway it is 0.25, not 0.5.
    return To01(s * s);
}
float LerpCurves::SoftestInSoftOut10(float valueFrom0to1) {
    float s = SofterInSofterOut(valueFrom0to1);
    return To01(1.0f - s * s);
}
float LerpCurves::SmoothStep01(float valueFrom0to1) {
    return To01(SmoothStep(valueFrom0to1));
}
float LerpCurves::SmoothStep10(float valueFrom0to1) {
    return To01(1.0f - SmoothStep(valueFrom0to1));
}
float LerpCurves::SmootherStep01(float valueFrom0to1) {
    return To01(SmootherStep(valueFrom0to1));
}
float LerpCurves::SmootherStep10(float valueFrom0to1) {
    return To01(1.0f - SmootherStep(valueFrom0to1));
}
float LerpCurves::Linear01(float valueFrom0to1) {
    return To01(valueFrom0to1);
}
float LerpCurves::SoftInHardOut01(float valueFrom0to1) {
    return To01(Cube(valueFrom0to1));
}
float LerpCurves::SoftInHardOut10(float valueFrom0to1) {
    return To01(1.0f - Cube(valueFrom0to1));
}
float LerpCurves::HardInSoftOut01(float valueFrom0to1) {
    return To01(Cube(1.0f - valueFrom0to1));
}
float LerpCurves::HardInSoftOut10(float valueFrom0to1) {
    // Rises fast and then levels off: at 0.5 it is already 1 - 0.125 = 0.875.
    return To01(1.0f - Cube(1.0f - valueFrom0to1));
}

}  // namespace ferrow
