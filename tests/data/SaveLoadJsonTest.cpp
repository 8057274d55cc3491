/*
 * Tests the file layer below the save data on a real disk: writing a JSON file by way of a
 * temporary one, loading it, setting it aside and deleting it. Each test works in its own
 * temporary folder and checks three things together: the returned value, what is left in the
 * folder, and the log lines. Failures that cannot be had from an ordinary disk are forced, by a
 * replaced sync function, a file size limit or special files. Tests that could hang or that change
 * process-wide limits do so in a forked child, which reports through its exit code.
 */
#include "data/SaveLoadJson.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "data/TempFolder.h"
#include "engine/core/LogCapture.h"

using ferrow::SaveLoadJson;

namespace {

// The smallest document type the store can read: any JSON text kept as it is.
struct RawDocument {
    // Owns its bytes, because the view passed to FromJson does not own the text it points to.
    std::string text;
    static std::optional<RawDocument> FromJson(std::string_view t) {
        // The empty check has to come first, as front() on an empty view is undefined. Only the
        // first character is judged, so "not json" is refused while "{\"half" would pass.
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
    // The longer text goes first on purpose: writing "[1]" over it in place would leave the tail
    // ",2,3,..." behind.
    ASSERT_TRUE(SaveLoadJson::CreateJsonFile(dir.path(), "doc", "[1,2,3,4,5,6,7,8,9]"));
    ASSERT_TRUE(SaveLoadJson::CreateJsonFile(dir.path(), "doc", "[1]"));
    EXPECT_EQ(TempFolder::ReadText(dir.File("doc.json")), "[1]");
    EXPECT_EQ(log.Count("[SaveLoadJson]CreateJsonFile success : " + dir.File("doc.json")), 2);
    // The temporary file becomes the real one by a rename, so nothing of it may remain after a
    // success.
    EXPECT_FALSE(std::filesystem::exists(dir.File("doc.json.tmp")));
    EXPECT_TRUE(SaveLoadJson::Exists(dir.path(), "doc"));
    SaveLoadJson::DeleteJsonFile(dir.path(), "doc");
    EXPECT_FALSE(SaveLoadJson::Exists(dir.path(), "doc"));
    SaveLoadJson::DeleteJsonFile(dir.path(), "doc");  // nothing there: no harm
}

TEST(SaveLoadJson, MissingFileGivesFalseAndEmptyWithoutLogLine) {
    TempFolder dir;
    engine::LogCapture log;
    // Starts with a value to show that a failed load empties the result; a caller cannot mistake
    // old contents for loaded ones.
    std::optional<RawDocument> doc = RawDocument{"stale"};
    EXPECT_FALSE(SaveLoadJson::LoadJsonFile(dir.path(), "savedata", doc));
    EXPECT_FALSE(doc.has_value());
    EXPECT_TRUE(log.lines().empty());
}

TEST(SaveLoadJson, InvalidDocumentLogsOnlyThatItIsInvalid) {
    TempFolder dir;
    TempFolder::WriteText(dir.File("savedata.json"), "not json");
    engine::LogCapture log;
    std::optional<RawDocument> doc;
    EXPECT_FALSE(SaveLoadJson::LoadJsonFile(dir.path(), "savedata", doc));
    EXPECT_FALSE(doc.has_value());
    // Exactly one line: the file could be read, but it must not be reported as a success before
    // the document has been accepted.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text,
              "[SaveLoadJson]LoadJsonFile not a valid document : " + dir.File("savedata.json"));
    EXPECT_FALSE(log.Contains("success"));
}

TEST(SaveLoadJson, ReadDocumentLogsItsSuccessOnce) {
    TempFolder dir;
    TempFolder::WriteText(dir.File("savedata.json"), "{}");
    engine::LogCapture log;
    std::optional<RawDocument> doc;
    EXPECT_TRUE(SaveLoadJson::LoadJsonFile(dir.path(), "savedata", doc));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "[SaveLoadJson]LoadJsonFile success : " + dir.File("savedata.json"));
}

// What stands in the save file's place may be no file at all; loading refuses it at once (a FIFO
// would otherwise wait for a writer forever), so this runs in a child that is given ten seconds.
TEST(SaveLoadJson, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    TempFolder dir;
    // Opening a FIFO for reading blocks until a writer appears, and none ever does here.
    ASSERT_EQ(::mkfifo(dir.File("fifo.json").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.File("folder.json"));
    // Reading this device never reaches an end, so the type has to be checked on the target of the
    // link and not on the link itself.
    std::filesystem::create_symlink("/dev/zero", dir.File("device.json"));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The alarm signal ends a child that hangs, since nothing handles it. The child must leave
    // through _exit: returning would run the rest of the test program a second time and delete the
    // folder the parent still uses.
    if (child == 0) {
        ::alarm(10);
        bool allRefused = true;
        for (const char* name : {"fifo", "folder", "device"}) {
            engine::LogCapture log;
            std::optional<RawDocument> doc;
            // Once a name has failed, && skips the load of those that follow. The log is looked at
            // only after the load, which is what writes the line.
            allRefused =
                allRefused && !SaveLoadJson::LoadJsonFile(dir.path(), name, doc) &&
                log.Contains("[SaveLoadJson]LoadJsonFile cannot read : " + dir.File(name) + ".json : ");
        }
        ::_exit(allRefused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // False when the alarm killed the child, which is how waiting shows up as a failure instead of
    // a stuck test run.
    ASSERT_TRUE(WIFEXITED(status)) << "loading hung (killed by signal " << WTERMSIG(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A save killed between writing its temporary file and renaming it leaves the temporary file behind.
TEST(SaveLoadJson, LoadingRemovesATemporaryFileLeftByAKilledSave) {
    TempFolder dir;
    TempFolder::WriteText(dir.File("savedata.json"), "{\"kept\":1}");
    TempFolder::WriteText(dir.File("savedata.json.tmp"), "{\"half");
    std::optional<RawDocument> doc;
    // The real file is complete, because a save touches it only with the final rename. The
    // leftover is therefore dropped and not used for recovery.
    EXPECT_TRUE(SaveLoadJson::LoadJsonFile(dir.path(), "savedata", doc));
    EXPECT_FALSE(std::filesystem::exists(dir.File("savedata.json.tmp")));
    EXPECT_EQ(TempFolder::ReadText(dir.File("savedata.json")), "{\"kept\":1}");
}

TEST(SaveLoadJson, DamagedFilesSetAsideAreEachKeptUnderTheirOwnName) {
    TempFolder dir;
    std::vector<std::string> kept;
    engine::LogCapture log;
    for (const char* text : {"first", "second"}) {
        TempFolder::WriteText(dir.File("savedata.json"), text);
        // Setting aside moves the file. The next round writes a new one under the old name, and
        // the folder ends up with two files, not three.
        ASSERT_TRUE(SaveLoadJson::SetAside(dir.path(), "savedata"));
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        kept.push_back(TempFolder::ReadText(entry.path().string()));
    // Neither the listing order nor the names are fixed, so the contents are compared sorted.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text.rfind("[SaveLoadJson]SetAside : " + dir.File("savedata.json") +
                                            " kept as " + dir.File("savedata.json") + ".damaged-",
                                        0),
              0u)
        << log.lines()[0].text;
}

namespace {
// Reports failure the way fsync does, by -1 and errno, so that the code under test can put the
// reason into its message.
int FailingSync(int) {
    errno = EIO;
    return -1;
}
}  // namespace

// The rename has put the new file in place; only its folder entry may not have reached the disk yet.
TEST(SaveLoadJson, AFolderThatCannotBeSyncedAfterTheRenameStillCountsAsSaved) {
    TempFolder dir;
    // The first save runs with the real sync, so there is an old file for the second one to
    // replace.
    ASSERT_TRUE(SaveLoadJson::CreateJsonFile(dir.path(), "savedata", "{\"old\":1}"));
    SaveLoadJson::SetFolderSyncForTests(FailingSync);
    engine::LogCapture log;
    bool saved = SaveLoadJson::CreateJsonFile(dir.path(), "savedata", "{\"new\":2}");
    // The replacement is process-wide. It is taken out before the checks, so no later test
    // inherits it.
    SaveLoadJson::SetFolderSyncForTests(nullptr);
    EXPECT_TRUE(saved);
    EXPECT_EQ(TempFolder::ReadText(dir.File("savedata.json")), "{\"new\":2}");
    EXPECT_TRUE(log.Contains("[SaveLoadJson]CreateJsonFile : " + dir.File("savedata.json") +
                             " is written and in place, but its folder could not be synced (sync folder: "));
    EXPECT_FALSE(log.Contains("failed"));
}

// A run without a data folder keeps nothing: no file appears anywhere, least of all where it was started.
TEST(SaveLoadJson, WithoutADataFolderNothingIsWrittenOrRead) {
    std::error_code ec;
    // An empty folder joined with "/savedata.json" would name a file in the root directory. If one
    // is there already, its presence proves nothing, so that check is skipped.
    const bool rootHadOne = std::filesystem::exists("/savedata.json", ec);
    engine::LogCapture log;
    EXPECT_FALSE(SaveLoadJson::CreateJsonFile("", "savedata", "{}"));
    EXPECT_TRUE(log.Contains("[SaveLoadJson]CreateJsonFile not kept : savedata.json : no data folder"));
    EXPECT_FALSE(std::filesystem::exists("savedata.json", ec));
    EXPECT_FALSE(std::filesystem::exists(".json", ec));
    if (!rootHadOne) {
        EXPECT_FALSE(std::filesystem::exists("/savedata.json", ec));
        // Clears up after a failed check; a file left there would make the next run skip it.
        std::filesystem::remove("/savedata.json", ec);
    }
    std::optional<RawDocument> doc;
    EXPECT_FALSE(SaveLoadJson::LoadJsonFile("", "savedata", doc));
}

TEST(SaveLoadJson, NonAsciiTextRoundTripsAsUtf8WithoutMark) {
    TempFolder dir;
    // Text outside ASCII, compared byte for byte after writing: escapes, another encoding or a
    // byte order mark at the front would all show as a difference.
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
    // The parent of this folder is a plain file, so the folder cannot be created.
    const std::string folder = dir.File("plain-file") + "/sub";
    engine::LogCapture log;
    EXPECT_FALSE(SaveLoadJson::CreateJsonFile(folder, "savedata", "{}"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    // Only the beginning is compared, because the reason at the end is the system's own wording.
    EXPECT_EQ(
        log.lines()[0].text.rfind("[SaveLoadJson]CreateJsonFile failed : " + folder + "/savedata.json : ", 0),
        0u)
        << log.lines()[0].text;
    EXPECT_FALSE(log.Contains("success"));
}

TEST(SaveLoadJson, MissingFolderIsCreated) {
    TempFolder dir;
    // Two levels are missing, so the folders above the last one have to be created as well.
    ASSERT_TRUE(SaveLoadJson::CreateJsonFile(dir.File("a/b"), "doc", "{}"));
    EXPECT_EQ(TempFolder::ReadText(dir.File("a/b/doc.json")), "{}");
}

// A disk that fills up in the middle of a save: the old file stays whole and the caller is told.
TEST(SaveLoadJson, FullDiskKeepsTheOldFileAndReportsFailure) {
    TempFolder dir;
    const std::string oldText = "{\"old\":true}";
    // Written by the parent, which has no limit, and longer than the 8 bytes allowed to the child.
    ASSERT_TRUE(SaveLoadJson::CreateJsonFile(dir.path(), "savedata", oldText));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The limit and the ignored signal hold for the whole process and could not be undone for
    // later tests, so they are set in a child. By default SIGXFSZ would kill it; ignored, the
    // write returns an error instead.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{8, 8};  // any write beyond 8 bytes fails as on a full disk
        ::setrlimit(RLIMIT_FSIZE, &limit);
        engine::LogCapture log;
        // 4098 bytes, well past the limit, so the write of the temporary file fails before any
        // rename.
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
    // A failed save also clears away its own unfinished temporary file.
    EXPECT_FALSE(std::filesystem::exists(dir.File("savedata.json.tmp")));
}

TEST(SaveLoadJson, OversizedFileIsRefused) {
    TempFolder dir;
    // Two bytes over the limit, counting the brackets. It starts with '[', so RawDocument would
    // accept it and the refusal can only come from the size.
    TempFolder::WriteText(dir.File("doc.json"), "[" + std::string(SaveLoadJson::MaxFileSize, ' ') + "]");
    engine::LogCapture log;
    std::optional<RawDocument> doc;
    EXPECT_FALSE(SaveLoadJson::LoadJsonFile(dir.path(), "doc", doc));
    EXPECT_TRUE(log.Contains("too large"));
}
