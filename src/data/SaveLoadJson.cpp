#include "data/SaveLoadJson.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/app/AppPaths.h"
#include "engine/app/AsideName.h"
#include "engine/app/RegularFile.h"
#include "engine/app/StorageSync.h"
#include "engine/core/Format.h"

namespace ferrow {

namespace {

// Closes the descriptor on every path.
class FileDescriptor {
  public:
    explicit FileDescriptor(int value) : fd(value) {}
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    // Closes now and reports whether the close succeeded (a delayed write error shows up here).
    bool Close() {
        int result = ::close(fd);
        fd = -1;
        return result == 0;
    }

  private:
    int fd;
};

std::string Reason(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

int (*folderSync)(int) = ::fsync;

std::string TempPathOf(const std::string& path) {
    return path + ".tmp";
}

// A renamed file is only durable once its folder's entry is on the disk too. Some file systems cannot
// sync a folder; that is no failure of the save.
bool SyncFolder(const std::string& folder, std::string& reason) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) {
        reason = Reason("open folder");
        return false;
    }
    if (folderSync(dir.get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        reason = Reason("sync folder");
        return false;
    }
    return true;
}

enum class Written { No, Yes, NotSynced };

// The new text is in place once the rename succeeded, whatever the folder's sync says after it.
Written WriteReplacing(const std::string& folder, const std::string& path, std::string_view data,
                       std::string& reason) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // a failure shows when the file is created
    const std::string temp = TempPathOf(path);
    {
        FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (!file.valid()) {
            reason = Reason("create");
            return Written::No;
        }
        bool ok = WriteAll(file.get(), data);
        if (!ok) reason = Reason("write");
        if (ok && ::fsync(file.get()) != 0) {
            ok = false;
            reason = Reason("sync");
        }
        if (ok && !file.Close()) {
            ok = false;
            reason = Reason("close");
        }
        if (!ok) {
            ::unlink(temp.c_str());
            return Written::No;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        reason = Reason("rename");
        ::unlink(temp.c_str());
        return Written::No;
    }
    engine::StorageSync::Written();
    return SyncFolder(folder, reason) ? Written::Yes : Written::NotSynced;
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
    if (createPath.empty()) {
        engine::Log::Info("[SaveLoadJson]CreateJsonFile not kept : " + fileName +
                          ".json : no data folder in this run");
        return false;
    }
    const std::string path = FilePath(createPath, fileName);
    std::string reason;
    switch (WriteReplacing(createPath, path, jsonData, reason)) {
        case Written::No:
            engine::Log::Warning("[SaveLoadJson]CreateJsonFile failed : " + path + " : " + reason);
            return false;
        case Written::NotSynced:
            engine::Log::Warning(
                "[SaveLoadJson]CreateJsonFile : " + path +
                " is written and in place, but its folder could not be synced (" + reason +
                "): a power cut before the disk catches up could still bring back the one before");
            break;
        case Written::Yes:
            break;
    }
    engine::Log::Info("[SaveLoadJson]CreateJsonFile success : " + path);
    return true;
}

std::optional<std::string> SaveLoadJson::ReadFile(const std::string& path) {
    engine::RegularFile::Result file = engine::RegularFile::Read(path, MaxFileSize);
    if (file.ok()) return std::move(file.text);
    if (file.status != engine::RegularFile::Status::Missing)
        engine::Log::Warning("[SaveLoadJson]LoadJsonFile cannot read : " + path + " : " + file.reason);
    return std::nullopt;
}

void SaveLoadJson::RemoveLeftoverTemp(const std::string& path) {
    // Only a write that was killed between creating and renaming its temporary file leaves one.
    const std::string temp = TempPathOf(path);
    struct stat info {};
    if (::lstat(temp.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    if (::unlink(temp.c_str()) == 0)
        engine::Log::Info("[SaveLoadJson]Removed " + temp + ", left by a save that was cut short");
    else
        engine::Log::Warning("[SaveLoadJson]Cannot remove " + temp + " : " + Reason("unlink"));
}

void SaveLoadJson::DeleteJsonFile(const std::string& loadPath, const std::string& fileName) {
    std::error_code ec;
    if (std::filesystem::remove(FilePath(loadPath, fileName), ec)) engine::StorageSync::Written();
}

bool SaveLoadJson::Exists(const std::string& loadPath, const std::string& fileName) {
    std::error_code ec;
    return std::filesystem::exists(FilePath(loadPath, fileName), ec);
}

bool SaveLoadJson::SetAside(const std::string& loadPath, const std::string& fileName) {
    const std::string path = FilePath(loadPath, fileName);
    const std::string kept = engine::AsideName::Free(path, "damaged");
    if (::rename(path.c_str(), kept.c_str()) != 0) {
        engine::Log::Warning("[SaveLoadJson]SetAside failed : " + path + " : " + Reason("rename"));
        return false;
    }
    engine::StorageSync::Written();
    engine::Log::Warning("[SaveLoadJson]SetAside : " + path + " kept as " + kept);
    return true;
}

std::string SaveLoadJson::KeepCopy(const std::string& loadPath, const std::string& fileName,
                                   std::string_view why) {
    const std::string path = FilePath(loadPath, fileName);
    const std::string kept = engine::AsideName::Free(path, why);
    std::optional<std::string> bytes = ReadFile(path);
    std::string reason = "cannot read it again";
    if (bytes) {
        switch (WriteReplacing(loadPath, kept, *bytes, reason)) {
            case Written::No:
                break;
            case Written::Yes:
            case Written::NotSynced:
                return kept;
        }
    }
    engine::Log::Warning("[SaveLoadJson]KeepCopy failed : " + path + " : " + reason);
    return {};
}

void SaveLoadJson::SetFolderSyncForTests(int (*sync)(int fd)) {
    folderSync = sync ? sync : ::fsync;
}

}  // namespace ferrow
