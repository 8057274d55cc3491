#include "data/SaveFileWriter.h"

#include <gtest/gtest.h>

#include "data/TempFolder.h"
#include "engine/core/LogCapture.h"

namespace {

using ferrow::SaveFileWriter;

// Texts handed over quickly, some for the same file: each file ends with its newest text, and whatever
// still waits when the writer goes is written before it does.
TEST(SaveFileWriterTest, EachFileEndsWithItsNewestTextEvenAsTheWriterGoes) {
    TempFolder dir;
    {
        SaveFileWriter writer;
        for (int i = 1; i <= 50; ++i) {
            writer.Write(dir.path(), "save", "{\"n\":" + std::to_string(i) + "}");
            writer.Write(dir.path(), "board", "{\"b\":" + std::to_string(i) + "}");
        }
        writer.Flush();
        EXPECT_EQ(TempFolder::ReadText(dir.File("save.json")), "{\"n\":50}");
        EXPECT_EQ(TempFolder::ReadText(dir.File("board.json")), "{\"b\":50}");
        writer.Write(dir.path(), "save", "{\"n\":51}");
        EXPECT_EQ(writer.failures(), 0);
    }
    EXPECT_EQ(TempFolder::ReadText(dir.File("save.json")), "{\"n\":51}");
}

// A write that fails (the folder is a plain file) is logged with its path and counted, the old file is
// left alone, and the writes after it go on.
TEST(SaveFileWriterTest, AFailedWriteIsLoggedAndCountedAndTheNextOnesGoOn) {
    TempFolder dir;
    TempFolder::WriteText(dir.File("file"), "kept");
    engine::LogCapture log;
    SaveFileWriter writer;
    writer.Write(dir.File("file"), "save", "{}");
    writer.Write(dir.path(), "save", "{\"n\":1}");
    writer.Flush();
    EXPECT_EQ(writer.failures(), 1);
    EXPECT_TRUE(log.Contains("[SaveLoadJson]CreateJsonFile failed : " + dir.File("file") + "/save.json : "));
    EXPECT_EQ(TempFolder::ReadText(dir.File("file")), "kept");
    EXPECT_EQ(TempFolder::ReadText(dir.File("save.json")), "{\"n\":1}");
}

}  // namespace
