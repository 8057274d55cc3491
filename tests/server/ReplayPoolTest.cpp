#include "server/replay/ReplayPool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

// A round whose worker is still playing it when the server stops was never judged: it comes back Busy
// (sent again later), never Failed, which the client takes as a refusal for good.
TEST(ReplayPool, ARoundStillPlayingAtTheStopComesBackBusy) {
    ReplayPool::Settings settings;
    settings.workers = 1;
    settings.program = "/bin/sleep";  // a worker that takes the round and never answers
    settings.arguments = {"60"};
    settings.replayLimit = std::chrono::milliseconds(60000);
    ReplayPool pool(settings);
    std::string error;
    ASSERT_TRUE(pool.Start(error)) << error;
    std::promise<ReplayPool::Result> answer;
    pool.Submit(RoundRecord{}, 0, [&](ReplayPool::Result r) { answer.set_value(std::move(r)); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (pool.load().playing == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(pool.load().playing, 1);
    pool.Stop();
    const ReplayPool::Result r = answer.get_future().get();
    EXPECT_EQ(r.kind, ReplayPool::Result::Kind::Busy) << r.why;
}
