/*
 * Handles the JSON files of the data folder: writing, reading, deleting, and keeping a damaged or
 * partly refused one under another name. New contents go through WriteReplacing, which swaps in a
 * whole file rather than changing the old one in place. SetAside moves a file away, while KeepCopy
 * leaves it where it is and writes a second one. Failed writes, reads and renames are logged here,
 * and the caller gets just a plain result.
 */
#include "data/SaveLoadJson.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/app/AppPaths.h"
#include "engine/app/AsideName.h"
#include "engine/app/AtomicFile.h"
#include "engine/app/DataFolderLock.h"
#include "engine/app/RegularFile.h"
#include "engine/app/StorageSync.h"
#include "engine/core/Format.h"

namespace ferrow {

namespace {

using engine::AtomicFile;

std::string Reason(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

// The folder is made first when it is gone (a data folder removed while the game runs).
AtomicFile::Written WriteReplacing(const std::string& folder, const std::string& path, std::string_view data,
                                   std::string& reason) {
    // The error code is not looked at: if the folder is still missing, the replace below fails and
    // gives the reason.
    std::error_code ec;
    engine::DataFolderLock::MakeFolder(folder, ec);
    return AtomicFile::Replace(path, {data}, AtomicFile::Durability::Synced, reason);
}

}  // namespace

const std::string& SaveLoadJson::DataPath() {
    return engine::AppPaths::dataDir();
}

std::string SaveLoadJson::FilePath(std::string_view folder, std::string_view fileName) {
    return engine::Format("{0}/{1}.json", folder, fileName);
}

bool SaveLoadJson::CreateJsonFile(const std::string& createPath, const std::string& fileName,
                                  std::string_view jsonData) {
    // Without this check an empty folder would turn into a path at the root: "" and "a" give
    // "/a.json".
    if (createPath.empty()) {
        engine::Log::Info("[SaveLoadJson]CreateJsonFile not kept : " + fileName +
                          ".json : no data folder in this run");
        return false;
    }
    const std::string path = FilePath(createPath, fileName);
    std::string reason;
    switch (WriteReplacing(createPath, path, jsonData, reason)) {
        case AtomicFile::Written::No:
            engine::Log::Warning("[SaveLoadJson]CreateJsonFile failed : " + path + " : " + reason);
            return false;
        // Counts as success, because the new contents are already what a reader finds; only their
        // survival of a power cut is in doubt.
        case AtomicFile::Written::NotSynced:
            engine::Log::Warning(
                "[SaveLoadJson]CreateJsonFile : " + path +
                " is written and in place, but its folder could not be synced (" + reason +
                "): a power cut before the disk catches up could still bring back the one before");
            break;
        case AtomicFile::Written::Yes:
            break;
    }
    engine::Log::Info("[SaveLoadJson]CreateJsonFile success : " + path);
    return true;
}

// A missing file is an ordinary case and gives an empty result without a log line. Other failures,
// such as a file that cannot be read within MaxFileSize, are logged with their reason.
std::optional<std::string> SaveLoadJson::ReadFile(const std::string& path) {
    engine::RegularFile::Result file = engine::RegularFile::Read(path, MaxFileSize);
    if (file.ok()) return std::move(file.text);
    if (file.status != engine::RegularFile::Status::Missing)
        engine::Log::Warning("[SaveLoadJson]LoadJsonFile cannot read : " + path + " : " + file.reason);
    return std::nullopt;
}

void SaveLoadJson::RemoveLeftoverTemp(const std::string& path) {
    // Only a write that was killed between creating and renaming its temporary file leaves one. The game
    // owns its data folder (DataFolderLock), so no other write is under way there.
    for (const std::string& temp : AtomicFile::RemoveLeftovers(path))
        engine::Log::Info("[SaveLoadJson]Removed " + temp + ", left by a save that was cut short");
}

void SaveLoadJson::DeleteJsonFile(const std::string& loadPath, const std::string& fileName) {
    std::error_code ec;
    // remove gives false both for an error and for a file that was not there, so storage is
    // notified only when something was really deleted.
    if (std::filesystem::remove(FilePath(loadPath, fileName), ec)) engine::StorageSync::Written();
}

// The error code overload does not throw; a path that cannot be looked up counts as absent.
bool SaveLoadJson::Exists(const std::string& loadPath, const std::string& fileName) {
    std::error_code ec;
    return std::filesystem::exists(FilePath(loadPath, fileName), ec);
}

bool SaveLoadJson::SetAside(const std::string& loadPath, const std::string& fileName) {
    const std::string path = FilePath(loadPath, fileName);
    // rename silently replaces an existing target, so the new name has to be one not in use, or a
    // file kept earlier would be lost.
    const std::string kept = engine::AsideName::Free(path, "damaged");
    if (::rename(path.c_str(), kept.c_str()) != 0) {
        engine::Log::Warning("[SaveLoadJson]SetAside failed : " + path + " : " + Reason("rename"));
        return false;
    }
    engine::StorageSync::Written();
    engine::Log::Warning("[SaveLoadJson]SetAside : " + path + " kept as " + kept);
    return true;
}

// Gives the path of the copy, or an empty string when none was made. The copy is made from the
// bytes on disk, so it also holds the members that loading refused.
std::string SaveLoadJson::KeepCopy(const std::string& loadPath, const std::string& fileName,
                                   std::string_view why) {
    const std::string path = FilePath(loadPath, fileName);
    const std::string kept = engine::AsideName::Free(path, why);
    std::optional<std::string> bytes = ReadFile(path);
    // Stands for a failed ReadFile; once there are bytes, WriteReplacing gets this string to put
    // its own reason in.
    std::string reason = "cannot read it again";
    if (bytes) {
        switch (WriteReplacing(loadPath, kept, *bytes, reason)) {
            case AtomicFile::Written::No:
                break;
            case AtomicFile::Written::Yes:
            // The copy is in place in this case too, so its path is returned as for a synced one.
            case AtomicFile::Written::NotSynced:
                return kept;
        }
    }
    engine::Log::Warning("[SaveLoadJson]KeepCopy failed : " + path + " : " + reason);
    return {};
}

void SaveLoadJson::SetFolderSyncForTests(int (*sync)(int fd)) {
    AtomicFile::SetFolderSyncForTests(sync);
}

}  // namespace ferrow
