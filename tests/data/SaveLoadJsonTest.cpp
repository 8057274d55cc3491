#include "data/SaveLoadJson.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "data/TempFolder.h"
#include "engine/core/LogCapture.h"

using ferrow::SaveLoadJson;

namespace {

// The smallest document type the store can read: any JSON text kept as it is.
struct RawDocument {
    std::string text;
    static std::optional<RawDocument> FromJson(std::string_view t) {
        if (t.empty() || (t.front() != '{' && t.front() != '[')) return std::nullopt;
        return RawDocument{std::string(t)};
    }
};

}  // namespace

TEST(SaveLoadJson, PathJoinsFolderAndNameWithJsonExtension) {
    EXPECT_EQ(SaveLoadJson::FilePath("/home/p/.local/share/ferrow/Iceberry", "savedata"),
              "/home/p/.local/share/ferrow/Iceberry/savedata.json");
}

TEST(SaveLoadJson, SecondShorterWriteReplacesTheWholeFileAndLogsSuccess) {
    TempFolder dir;
    engine::LogCapture log;
    ASSERT_TRUE(SaveLoadJson::CreateJsonFile(dir.path(), "doc", "[1,2,3,4,5,6,7,8,9]"));
    ASSERT_TRUE(SaveLoadJson::CreateJsonFile(dir.path(), "doc", "[1]"));
    EXPECT_EQ(TempFolder::ReadText(dir.File("doc.json")), "[1]");
    EXPECT_EQ(log.Count("[SaveLoadJson]CreateJsonFile success : " + dir.File("doc.json")), 2);
    EXPECT_FALSE(std::filesystem::exists(dir.File("doc.json.tmp")));
    EXPECT_TRUE(SaveLoadJson::Exists(dir.path(), "doc"));
    SaveLoadJson::DeleteJsonFile(dir.path(), "doc");
    EXPECT_FALSE(SaveLoadJson::Exists(dir.path(), "doc"));
    SaveLoadJson::DeleteJsonFile(dir.path(), "doc");  // nothing there: no harm
}

TEST(SaveLoadJson, MissingFileGivesFalseAndEmptyWithoutLogLine) {
    TempFolder dir;
    engine::LogCapture log;
    std::optional<RawDocument> doc = RawDocument{"stale"};
    EXPECT_FALSE(SaveLoadJson::LoadJsonFile(dir.path(), "savedata", doc));
    EXPECT_FALSE(doc.has_value());
    EXPECT_TRUE(log.lines().empty());
}

TEST(SaveLoadJson, InvalidDocumentLogsTheReadThenFails) {
    TempFolder dir;
    TempFolder::WriteText(dir.File("savedata.json"), "not json");
    engine::LogCapture log;
    std::optional<RawDocument> doc;
    EXPECT_FALSE(SaveLoadJson::LoadJsonFile(dir.path(), "savedata", doc));
    EXPECT_FALSE(doc.has_value());
    ASSERT_GE(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "[SaveLoadJson]LoadJsonFile success : " + dir.File("savedata.json"));
    EXPECT_TRUE(log.Contains("not a valid document : " + dir.File("savedata.json")));
}

TEST(SaveLoadJson, NonAsciiTextRoundTripsAsUtf8WithoutMark) {
    TempFolder dir;
    const std::string text = "[\"펭귄 빙하 ❄\"]";
    ASSERT_TRUE(SaveLoadJson::CreateJsonFile(dir.path(), "doc", text));
    EXPECT_EQ(TempFolder::ReadText(dir.File("doc.json")), text);
    std::optional<RawDocument> doc;
    ASSERT_TRUE(SaveLoadJson::LoadJsonFile(dir.path(), "doc", doc));
    EXPECT_EQ(doc->text, text);
}

TEST(SaveLoadJson, WriteIntoAnImpossibleFolderIsReportedWithPathAndReason) {
    TempFolder dir;
    TempFolder::WriteText(dir.File("plain-file"), "x");
    const std::string folder = dir.File("plain-file") + "/sub";
    engine::LogCapture log;
    EXPECT_FALSE(SaveLoadJson::CreateJsonFile(folder, "savedata", "{}"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(
        log.lines()[0].text.rfind("[SaveLoadJson]CreateJsonFile failed : " + folder + "/savedata.json : ", 0),
        0u)
        << log.lines()[0].text;
    EXPECT_FALSE(log.Contains("success"));
}

TEST(SaveLoadJson, MissingFolderIsCreated) {
    TempFolder dir;
    ASSERT_TRUE(SaveLoadJson::CreateJsonFile(dir.File("a/b"), "doc", "{}"));
    EXPECT_EQ(TempFolder::ReadText(dir.File("a/b/doc.json")), "{}");
}

// A disk that fills up in the middle of a save: the old file stays whole and the caller is told.
TEST(SaveLoadJson, FullDiskKeepsTheOldFileAndReportsFailure) {
    TempFolder dir;
    const std::string oldText = "{\"old\":true}";
    ASSERT_TRUE(SaveLoadJson::CreateJsonFile(dir.path(), "savedata", oldText));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{8, 8};  // any write beyond 8 bytes fails as on a full disk
        ::setrlimit(RLIMIT_FSIZE, &limit);
        engine::LogCapture log;
        bool written = SaveLoadJson::CreateJsonFile(dir.path(), "savedata", std::string(4096, ' ') + "{}");
        bool warned =
            log.Contains("[SaveLoadJson]CreateJsonFile failed : " + dir.File("savedata.json") + " : write: ");
        ::_exit(!written && warned ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was not reported as a failure";
    EXPECT_EQ(TempFolder::ReadText(dir.File("savedata.json")), oldText);
    EXPECT_FALSE(std::filesystem::exists(dir.File("savedata.json.tmp")));
}

TEST(SaveLoadJson, OversizedFileIsRefused) {
    TempFolder dir;
    TempFolder::WriteText(dir.File("doc.json"), "[" + std::string(SaveLoadJson::MaxFileSize, ' ') + "]");
    engine::LogCapture log;
    std::optional<RawDocument> doc;
    EXPECT_FALSE(SaveLoadJson::LoadJsonFile(dir.path(), "doc", doc));
    EXPECT_TRUE(log.Contains("too large"));
}
