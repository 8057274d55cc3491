// A data folder removed while the game runs takes its lock file with it: whichever write makes the folder
// again, itself or a folder inside it, takes the lock there again, so a second game is still refused.
#include "engine/app/DataFolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/TempFolder.h"

TEST(DataFolderLockTest, AFolderMadeAgainForAWriteIsLockedAgain) {
    for (const char* inside : {"", "/outbox", "/a/b"}) {
        TempFolder temp;
        ASSERT_FALSE(temp.path().empty());
        const std::string dir = temp.path() + "/data";
        std::filesystem::create_directories(dir);
        engine::DataFolderLock game;
        std::string why;
        ASSERT_EQ(game.Take(dir, why), engine::DataFolderLock::Outcome::Taken) << why;

        std::filesystem::remove_all(dir);
        std::error_code ec;
        EXPECT_TRUE(engine::DataFolderLock::MakeFolder(dir + inside, ec)) << ec.message();
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + engine::DataFolderLock::FileName)) << inside;
        engine::DataFolderLock second;
        EXPECT_EQ(second.Take(dir, why), engine::DataFolderLock::Outcome::Held)
            << "made again as " << dir + inside;
    }
}
