/*
 * Calls the wired services' Tick once per frame, if set.
 */
#include "platform/PendingReportRetry.h"

#include "platform/LeaderboardServices.h"

void PendingReportRetry::Update() {
    if (services) services->Tick();
}
