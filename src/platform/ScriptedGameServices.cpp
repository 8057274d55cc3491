/*
 * Settles a sign-in at once or when the test calls FinishSignIn.
 */
#include "platform/ScriptedGameServices.h"

void ScriptedGameServices::InitAndSignIn() {
    ++signInCalls;
    if (answerAtOnce) FinishSignIn();
}

void ScriptedGameServices::FinishSignIn() {
    // Set before the event, so its handlers already see the outcome in IsInitialized.
    initialized = signInSucceeds;
    if (signInSucceeds)
        UserLoginSucceeded.Raise();
    else
        UserLoginFailed.Raise();
}
