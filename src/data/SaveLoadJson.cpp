#include "data/SaveLoadJson.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/app/AppPaths.h"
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

// A renamed file is only durable once its folder's entry is on the disk too. Some file systems cannot
// sync a folder; that is no failure of the save.
bool SyncFolder(const std::string& folder, std::string& reason) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) {
        reason = Reason("open folder");
        return false;
    }
    if (::fsync(dir.get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        reason = Reason("sync folder");
        return false;
    }
    return true;
}

bool WriteReplacing(const std::string& folder, const std::string& path, std::string_view data,
                    std::string& reason) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // a failure shows when the file is created
    const std::string temp = path + ".tmp";
    {
        FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (!file.valid()) {
            reason = Reason("create");
            return false;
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
            return false;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        reason = Reason("rename");
        ::unlink(temp.c_str());
        return false;
    }
    return SyncFolder(folder, reason);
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
    const std::string path = FilePath(createPath, fileName);
    std::string reason;
    if (!WriteReplacing(createPath.empty() ? std::string(".") : createPath, path, jsonData, reason)) {
        engine::Log::Warning("[SaveLoadJson]CreateJsonFile failed : " + path + " : " + reason);
        return false;
    }
    engine::Log::Info("[SaveLoadJson]CreateJsonFile success : " + path);
    return true;
}

std::optional<std::string> SaveLoadJson::ReadFile(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) {
        if (errno != ENOENT)
            engine::Log::Warning("[SaveLoadJson]LoadJsonFile cannot read : " + path + " : " + Reason("open"));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        engine::Log::Warning("[SaveLoadJson]LoadJsonFile cannot read : " + path + " : not a regular file");
        return std::nullopt;
    }
    if (static_cast<std::size_t>(info.st_size) > MaxFileSize) {
        engine::Log::Warning(engine::Format(
            "[SaveLoadJson]LoadJsonFile cannot read : {0} : {1} bytes is too large", path, info.st_size));
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            engine::Log::Warning("[SaveLoadJson]LoadJsonFile cannot read : " + path + " : " + Reason("read"));
            return std::nullopt;
        }
        if (got == 0) break;  // the file shrank while we read it
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

void SaveLoadJson::DeleteJsonFile(const std::string& loadPath, const std::string& fileName) {
    std::error_code ec;
    std::filesystem::remove(FilePath(loadPath, fileName), ec);
}

bool SaveLoadJson::Exists(const std::string& loadPath, const std::string& fileName) {
    std::error_code ec;
    return std::filesystem::exists(FilePath(loadPath, fileName), ec);
}

bool SaveLoadJson::SetAside(const std::string& loadPath, const std::string& fileName) {
    const std::string path = FilePath(loadPath, fileName);
    const std::string kept = path + ".damaged";
    if (::rename(path.c_str(), kept.c_str()) != 0) {
        engine::Log::Warning("[SaveLoadJson]SetAside failed : " + path + " : " + Reason("rename"));
        return false;
    }
    engine::Log::Warning("[SaveLoadJson]SetAside : " + path + " kept as " + kept);
    return true;
}

}  // namespace ferrow
