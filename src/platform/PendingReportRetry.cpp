/*
 * Passes each frame's Update on to RetryPending while services is set.
 */
#include "platform/PendingReportRetry.h"

#include "platform/LocalGameServices.h"

void PendingReportRetry::Update() {
    if (services) services->RetryPending();
}
