/*
 * Tests the store version check end to end, with a real HTTP client talking to a server on this
 * machine. The server answers from two fields that a test may replace between requests, one for
 * the store page and one for the lookup service. A checker begins its store-page check on its
 * first frame and reports through an event that the fixture collects in order. Network answers
 * take real time while the scene runs on simulated frames, so the wait loop pumps the client,
 * steps the scene and sleeps in turn.
 */
#include "services/AppVersionChecker.h"
#include "services/StoreVersionCheckCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/http/CurlHttpClient.h"
#include "support/LocalHttpServer.h"

using testsupport::LocalHttpServer;

namespace {

// Three other values share the version's markup and come before it: a date, some words and a time.
// The search has to pass over all of them to reach 1.0.3.
const char* const PageWithVersion =
    R"(<html><div class="hAyfc"><div class="BgcNfc">Updated</div><span class="htlgb">2021-09-30</span></div>)"
    R"(<div class="hAyfc"><div class="BgcNfc">Size</div><span class="htlgb">Varies with device</span></div>)"
    R"(<div class="hAyfc"><div class="BgcNfc">Released</div><span class="htlgb">12:00</span></div>)"
    R"(<div class="hAyfc"><div class="BgcNfc">Current Version</div><span class="htlgb">1.0.3</span></div></html>)";

class AppVersionCheckerTest : public ::testing::Test {
  protected:
    // The handler reads the answers through this at the time of each request, so a test can change
    // them while the server is running.
    AppVersionCheckerTest()
        : server([this](const std::string& path) { return Answer(path); }), client(ShortTimeouts()) {}

    // Small limits keep the failure cases quick: a stalled answer ends after one second, and a
    // body of more than 64 KiB is refused.
    static engine::CurlHttpClient::Options ShortTimeouts() {
        engine::CurlHttpClient::Options o;
        o.connectTimeoutMs = 1000;
        o.totalTimeoutMs = 1000;
        o.maxBodyBytes = 64 * 1024;
        return o;
    }
    LocalHttpServer::Answer Answer(const std::string& path) {
        // A search with rfind from position 0 can match just at the start, so this is a prefix
        // test and any identifier may follow.
        if (path.rfind("/store/apps/details?id=", 0) == 0) return page;
        if (path.rfind("/lookup?bundleId=", 0) == 0) return lookup;
        return {404, "not here"};
    }

    void SetUp() override { engine::Time::Reset(); }

    AppVersionChecker* AddChecker() {
        auto* checker = scene.CreateObject("checker")->AddComponent<AppVersionChecker>();
        // The addresses, the client and the handler are set before the first step, because that is
        // when the component starts its check and makes its first report.
        checker->playStorePageUrl = server.Url("/store/apps/details?id=");
        checker->appStoreLookupUrl = server.Url("/lookup?bundleId=");
        checker->httpClient = &client;
        checker->CompleteCheckEvt.Add(this, [this](bool isError, std::string version) {
            events.emplace_back(isError, std::move(version));
        });
        return checker;
    }
    // Frames, with the client's pump, until the checker's routine has ended.
    void RunUntilChecked(AppVersionChecker* checker) {
        // A new checker is not checking until it has started, so one step comes before the loop;
        // without it the loop could end at once.
        scene.Step(1 / 60.0f);
        // The deadline is in real time, so a request that never ends fails the assertion below and
        // does not hang the run.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (checker->isChecking() && std::chrono::steady_clock::now() < deadline) {
            client.Pump();
            scene.Step(1 / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(checker->isChecking());
    }

    using Events = std::vector<std::pair<bool, std::string>>;
    // Both answers are declared before the server, so they exist before it can receive a request
    // and are destroyed after it.
    LocalHttpServer::Answer page{200, PageWithVersion};
    LocalHttpServer::Answer lookup{200, R"({"resultCount":1,"results":[{"version":"2.5"}]})"};
    LocalHttpServer server;
    // Declared before the scene, so it outlives the checkers that hold its address.
    engine::CurlHttpClient client;
    engine::Scene scene;
    Events events;
};

}  // namespace

TEST_F(AppVersionCheckerTest, ReportsFailureAtStartThenTheVersionFromTheStorePage) {
    engine::LogCapture log;
    auto* checker = AddChecker();
    checker->androidPackageName = "com.ferrow.iceberry";
    scene.Step(1 / 60.0f);
    EXPECT_EQ(events, (Events{{true, ""}}));  // at once, before the store has answered
    RunUntilChecked(checker);

    // The early failure is not withdrawn: a listener hears an error first and the real result
    // afterwards.
    EXPECT_EQ(events, (Events{{true, ""}, {false, "1.0.3"}}));
    EXPECT_EQ(server.lastPath(), "/store/apps/details?id=com.ferrow.iceberry");
    EXPECT_TRUE(checker->IsSuccessFindVersionInfoInStore());
    EXPECT_EQ(checker->StoreVersion(), "1.0.3");
    EXPECT_EQ(checker->StoreVersionMajor(), 1);
    EXPECT_EQ(checker->StoreVersionMinor(), 0);
    EXPECT_EQ(checker->StoreVersionPatch(), 3);
    EXPECT_EQ(log.Count("1 : 0 : 3"), 1);
    EXPECT_EQ(log.Count("Current version : ", true), 1);
}

TEST_F(AppVersionCheckerTest, NoVersionOnThePageOrNoAnswerLeavesOnlyTheFirstReport) {
    struct Case {
        const char* name;
        LocalHttpServer::Answer answer;
        // Null for the cases in which the request itself succeeds and just the search of the page
        // fails; no warning is expected there.
        const char* warningPart;  // the request's error text, logged as a warning
    };
    const Case cases[] = {
        {"marker without a closing <",
         {200, R"(<span class="htlgb">Varies</span><span class="htlgb">1.0.3)"},
         nullptr},
        {"words only", {200, R"(<span class="htlgb">Varies with device</span>)"}, nullptr},
        {"not found", {404, "gone"}, "HTTP status 404"},
        {"stalls past the time-out", {200, "", true}, "timed out"},
        {"body over the cap", {200, std::string(100 * 1024, 'x')}, "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page = c.answer;
        events.clear();
        engine::LogCapture log;
        auto* checker = AddChecker();
        RunUntilChecked(checker);
        // A failed check adds no second report, so a listener cannot tell from the event when the
        // attempt has ended.
        EXPECT_EQ(events, (Events{{true, ""}}));
        EXPECT_FALSE(checker->IsSuccessFindVersionInfoInStore());
        EXPECT_EQ(checker->StoreVersion(), "");
        if (c.warningPart) {
            EXPECT_TRUE(log.Contains(c.warningPart));
            EXPECT_EQ(checker->lastErrorText().find(c.warningPart) != std::string::npos, true);
        }
        scene.Destroy(checker->gameObject());
        scene.Step(1 / 60.0f);
    }
}

TEST_F(AppVersionCheckerTest, ARefusedConnectionIsLoggedAndReportedAsAFailure) {
    engine::LogCapture log;
    auto* checker = AddChecker();
    checker->playStorePageUrl =
        "http://127.0.0.1:" + std::to_string(LocalHttpServer::RefusingPort()) + "/p?id=";
    // Nothing accepts connections on this port, so the request fails before there is any HTTP
    // status.
    RunUntilChecked(checker);
    EXPECT_EQ(events, (Events{{true, ""}}));
    EXPECT_TRUE(log.Contains("Couldn't connect"));
}

TEST_F(AppVersionCheckerTest, TheLookupServiceGivesTheVersionAsJson) {
    struct Case {
        std::string json;
        bool found;
        std::string version;
    };
    const Case cases[] = {
        {R"({"resultCount":1,"results":[{"version":"2.5"}]})", true, "2.5.0"},
        {R"({"resultCount":0,"results":[]})", false, ""},
        {R"({"results":[{"version":205}]})", false, ""},
        {R"({"results":"2.5"})", false, ""},
        {"not json", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The page fails on purpose, so that a version found later can have come from the lookup
        // alone. Clearing the events below then removes the report made at start.
        page = {404, ""};
        lookup = {200, c.json};
        auto* checker = AddChecker();
        checker->iOSBundleID = "com.ferrow.iceberry";
        RunUntilChecked(checker);  // the store-page check of Start finds nothing
        events.clear();
        checker->BeginAppStoreVersionCheck();
        RunUntilChecked(checker);
        EXPECT_EQ(server.lastPath(), "/lookup?bundleId=com.ferrow.iceberry");
        EXPECT_EQ(checker->IsSuccessFindVersionInfoInStore(), c.found);
        EXPECT_EQ(checker->StoreVersion(), c.version);
        // Exactly one report, unlike the store-page check: the lookup sends no early failure, and
        // it does report when it finds nothing.
        EXPECT_EQ(events, (Events{{!c.found, c.version}}));
        scene.Destroy(checker->gameObject());
        scene.Step(1 / 60.0f);
    }
}

TEST_F(AppVersionCheckerTest, TheIdentifierIsEscapedInTheQuery) {
    auto* checker = AddChecker();
    checker->androidPackageName = "a b&c=d";
    RunUntilChecked(checker);
    // The space, the ampersand and the equals sign become %20, %26 and %3D. Left as they are, the
    // ampersand would end the id parameter and start another.
    EXPECT_EQ(server.lastPath(), "/store/apps/details?id=a%20b%26c%3Dd");
}

TEST_F(AppVersionCheckerTest, TheCompletionIsTraced) {
    std::string trace;
    engine::Trace::CaptureTo(&trace);
    auto* checker = AddChecker();
    RunUntilChecked(checker);
    engine::Trace::CaptureTo(nullptr);
    EXPECT_NE(trace.find(R"("ev":"AppVersionChecker.CompleteCheckEvt","isError":true,"storeVersion":"")"),
              std::string::npos)
        << trace;
    EXPECT_NE(
        trace.find(R"("ev":"AppVersionChecker.CompleteCheckEvt","isError":false,"storeVersion":"1.0.3")"),
        std::string::npos);
}

TEST(AppVersionCheckerInstance, FindsTheLiveActiveCheckerOrWarns) {
    engine::LogCapture log;
    EXPECT_EQ(AppVersionChecker::GetInstance(), nullptr);
    EXPECT_EQ(log.Count("There needs to be one active AppVersionChecker script in your scene."), 1);

    engine::Scene scene;
    auto* inactive = scene.CreateObject("off")->AddComponent<AppVersionChecker>();
    // The inactive checker was created first, so the lookup has to skip it and not simply take the
    // first one.
    inactive->gameObject()->SetActive(false);
    auto* active = scene.CreateObject("on")->AddComponent<AppVersionChecker>();
    EXPECT_EQ(AppVersionChecker::GetInstance(), active);
    active->gameObject()->SetActive(false);
    EXPECT_EQ(AppVersionChecker::GetInstance(), active);  // the remembered one, until it is destroyed
    scene.Destroy(active->gameObject());
    scene.Step(1 / 60.0f);
    // Once the remembered checker is destroyed a new search is made, and it finds this one because
    // it is active again.
    inactive->gameObject()->SetActive(true);
    EXPECT_EQ(AppVersionChecker::GetInstance(), inactive);
}

TEST_F(AppVersionCheckerTest, TheCommandPrintsTheOutcomeAndGivesTheExitCode) {
    std::string outcome;
    // The command returns 0 for a version found and 1 for any of the failures below, with the text
    // in outcome. The check covers just the start of the text, since the rest depends on the
    // build.
    EXPECT_EQ(RunStoreVersionCheck(server.Url("/store/apps/details?id="), client, outcome), 0);
    EXPECT_EQ(outcome.rfind("Store version 1.0.3 (this build ", 0), 0u) << outcome;

    page = {200, "<html>nothing here</html>"};
    EXPECT_EQ(RunStoreVersionCheck(server.Url("/store/apps/details?id="), client, outcome), 1);
    // The expected text stops before the port, which belongs to the running server.
    EXPECT_EQ(outcome.rfind("Store version check failed: no version found on http://127.0.0.1:", 0), 0u)
        << outcome;

    page = {503, "busy"};
    EXPECT_EQ(RunStoreVersionCheck(server.Url("/store/apps/details?id="), client, outcome), 1);
    EXPECT_NE(outcome.find("HTTP status 503"), std::string::npos) << outcome;
}
