/*
 * Runs one store version check by stepping a private scene by hand until the checker finishes or a
 * deadline passes, then turns its state into one line of text and an exit code. The short overload
 * supplies the platform's HTTP client and prints that line; the other does the work with whatever
 * client it is given.
 */
#include "services/StoreVersionCheckCommand.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "engine/app/AppFacts.h"
#include "engine/app/PlatformHttpClient.h"
#include "engine/core/Scene.h"
#include "services/AppVersionChecker.h"
#include "services/StoreSettings.h"

int RunStoreVersionCheck() {
    std::unique_ptr<engine::HttpClient> client = engine::MakePlatformHttpClient();
    std::string outcome;
    int code = RunStoreVersionCheck(ICEBERRY_PLAY_STORE_PAGE_URL, *client, outcome);
    std::printf("%s\n", outcome.c_str());
    return code;
}

int RunStoreVersionCheck(const std::string& playStorePageUrl, engine::HttpClient& client,
                         std::string& outcome) {
    engine::Scene scene;
    auto* checker = scene.CreateObject("AppVersionChecker")->AddComponent<AppVersionChecker>();
    checker->playStorePageUrl = playStorePageUrl;
    checker->httpClient = &client;

    // The client's own time-outs end the request; this only guards against a client that never answers.
    constexpr float frame = 1 / 60.0f;
    // Measured in real time, not in frames: each pass advances the scene by 1/60 s but may sleep
    // only 5 ms, so 3600 steps, a minute of scene time, could be over in about 18 s.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    scene.Step(frame);
    while (checker->isChecking() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        client.Pump();
        scene.Step(frame);
    }

    if (checker->IsSuccessFindVersionInfoInStore()) {
        outcome =
            "Store version " + checker->StoreVersion() + " (this build " + engine::AppFacts::version() + ")";
        return 0;
    }
    // Still checking after the loop means the deadline ended it, so this case is told apart before
    // the error text is looked at.
    if (checker->isChecking())
        outcome = "Store version check failed: no answer from " + checker->lastTargetURL();
    else if (!checker->lastErrorText().empty())
        outcome = "Store version check failed: " + checker->lastErrorText();
    else
        outcome = "Store version check failed: no version found on " + checker->lastTargetURL();
    return 1;
}
