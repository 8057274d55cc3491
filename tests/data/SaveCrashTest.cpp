#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <random>
#include <string>

#include "data/SaveDatas.h"
#include "data/SaveLoadJson.h"
#include "data/TempFolder.h"
#include "engine/app/AtomicFile.h"
#include "engine/core/Log.h"

using ferrow::SaveLoadJson;

namespace {

std::string Document(int best, int coins) {
    SaveDatas data;
    data.bestScore = best;
    data.gameItemCount = coins;
    data.lastWatchADTime = 639012345678901234LL;
    return data.ToJson();
}

void SleepMicroseconds(long us) {
    timespec t{us / 1000000, (us % 1000000) * 1000};
    ::nanosleep(&t, nullptr);
}

}  // namespace

// The game killed at any moment of a save (a crash, the system ending it, a pulled battery on a phone
// behaves the same for the file) leaves the old or the new save, never a damaged or missing one.
TEST(SaveCrash, KilledWhileSavingLeavesTheOldOrTheNewDocument) {
    TempFolder dir;
    // Two documents of different length: a torn write of one over the other cannot pass for either.
    const std::string first = Document(100, 50);
    const std::string second = Document(1234567, 2000000000);
    ASSERT_NE(first.size(), second.size());
    ASSERT_TRUE(SaveLoadJson::CreateJsonFile(dir.path(), "savedata", first));

    std::mt19937 random(20261223);
    std::uniform_int_distribution<long> delay(0, 3000);
    int killsDuringWrites = 0;
    for (int kill = 0; kill < 200; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            engine::Log::SetMinimumLevel(engine::LogLevel::Error);
            ::write(ready[1], "r", 1);
            for (long n = 0;; ++n)
                SaveLoadJson::CreateJsonFile(dir.path(), "savedata", n % 2 ? first : second);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);  // the child is about to save
        ::close(ready[0]);
        SleepMicroseconds(delay(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string text = TempFolder::ReadText(dir.File("savedata.json"));
        ASSERT_TRUE(text == first || text == second) << "after kill " << kill << " the file holds: " << text;
        ASSERT_TRUE(SaveDatas::FromJson(text).has_value());
        // A kill inside a write leaves its temporary file, which the next load removes.
        if (!engine::AtomicFile::RemoveLeftovers(dir.File("savedata.json")).empty()) ++killsDuringWrites;
    }
    // Most kills should land inside a write, or the test proves little.
    EXPECT_GT(killsDuringWrites, 20);
    RecordProperty("killsInsideAWrite", killsDuringWrites);
}
