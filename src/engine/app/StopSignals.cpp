#include "engine/app/StopSignals.h"

#include <signal.h>

namespace engine {
namespace {

constexpr int Signals[] = {SIGINT, SIGTERM};

volatile sig_atomic_t asked = 0;
void (*askCallback)() = nullptr;
struct sigaction previous[2];
bool installed = false;

int IndexOf(int sig) {
    return sig == SIGINT ? 0 : 1;
}

void Handle(int sig);

void InstallOne(int sig) {
    struct sigaction action {};
    action.sa_handler = Handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
}

void Handle(int sig) {
    if (asked) {
        // The second one: no more waiting for the frame. The default action ends the process as
        // killed by this signal, which is what the shell and a service manager expect to see.
        signal(sig, SIG_DFL);
        raise(sig);
        return;
    }
    asked = 1;
    if (askCallback) {
        askCallback();
        return;
    }
    const struct sigaction& before = previous[IndexOf(sig)];
    if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN && !(before.sa_flags & SA_SIGINFO) &&
        before.sa_handler) {
        before.sa_handler(sig);
        InstallOne(sig);  // SDL's handler puts itself back; the second signal must reach this one
    }
}

}  // namespace

void StopSignals::Install(void (*askToStop)()) {
    askCallback = askToStop;
    asked = 0;
    for (int sig : Signals) {
        if (!installed) sigaction(sig, nullptr, &previous[IndexOf(sig)]);
        const struct sigaction& before = previous[IndexOf(sig)];
        // A signal the game was started with ignored (a script's job in the background ignores Ctrl+C)
        // stays ignored: it is nobody's request to stop, and must not make the next real one the second.
        if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_IGN) continue;
        InstallOne(sig);
    }
    installed = true;
}

void StopSignals::Uninstall() {
    if (!installed) return;
    for (int sig : Signals) sigaction(sig, &previous[IndexOf(sig)], nullptr);
    installed = false;
    asked = 0;
    askCallback = nullptr;
}

bool StopSignals::stopAsked() {
    return asked != 0;
}

}  // namespace engine
