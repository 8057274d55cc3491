/*
 * Counts a wait down by frame time, on those KeepWaiting calls where the predicate is empty or
 * true.
 */
#include "util/WaitForSecondsAndCondition.h"

#include <utility>

#include "engine/core/Time.h"

WaitForSecondsAndCondition::WaitForSecondsAndCondition(float seconds, std::function<bool()> predicate)
    : seconds(seconds), predicate(std::move(predicate)) {}

bool WaitForSecondsAndCondition::KeepWaiting() {
    if (!predicate || predicate()) seconds -= engine::Time::deltaTime();
    if (seconds < 0) {
        seconds = 0;
        return false;
    }
    // Exactly 0 ends the wait too, even while the predicate answers false.
    return seconds > 0;
}
