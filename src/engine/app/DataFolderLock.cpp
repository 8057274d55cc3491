#include "engine/app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::mutex currentMutex;
DataFolderLock* current = nullptr;  // the lock a game holds on its data folder

// The process the holder wrote into the file, for the message; empty when it cannot be read.
std::string HolderOf(int fd) {
    char text[32] = {};
    ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return {};
    std::string pid(text, static_cast<std::size_t>(got));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    for (char c : pid)
        if (c < '0' || c > '9') return {};
    return pid;
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    Release();
}

DataFolderLock::Outcome DataFolderLock::Take(const std::string& dir, std::string& why) {
    Release();
    Outcome outcome;
    {
        std::lock_guard lock(mutex);
        folder = dir;
        outcome = TakeLocked(why);
    }
    if (outcome == Outcome::Taken) {
        std::lock_guard lock(currentMutex);
        current = this;
    }
    return outcome;
}

DataFolderLock::Outcome DataFolderLock::TakeLocked(std::string& why) {
    const std::string path = folder + "/" + FileName;
    // Never through a link, never waiting on a FIFO planted there.
    int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (file < 0) {
        why = path + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    struct stat info {};
    if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(file);
        why = path + ": not a regular file";
        return Outcome::Failed;
    }
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        const std::string holder = HolderOf(file);
        ::close(file);
        if (error == EWOULDBLOCK) {
            why = holder.empty() ? "another game is using it"
                                 : "another game (process " + holder + ") is using it";
            return Outcome::Held;
        }
        why = path + ": " + std::strerror(error);
        return Outcome::Failed;
    }
    // Who holds it, for the message a second game gives.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(file, 0) != 0 || ::pwrite(file, pid.data(), pid.size(), 0) < 0) {
        // The lock holds without it; only the message loses the process number.
    }
    fd = file;
    return Outcome::Taken;
}

void DataFolderLock::Release() {
    {
        std::lock_guard lock(currentMutex);
        if (current == this) current = nullptr;
    }
    std::lock_guard lock(mutex);
    if (fd >= 0) ::close(fd);  // closing the only descriptor lets the lock go
    fd = -1;
}

bool DataFolderLock::MakeFolder(const std::string& folder, std::error_code& ec) {
    ec.clear();
    if (std::filesystem::create_directories(folder, ec)) FolderMadeAgain(folder);
    return !ec;
}

void DataFolderLock::FolderMadeAgain(const std::string& made) {
    std::lock_guard currentLock(currentMutex);
    if (!current) return;
    std::lock_guard lock(current->mutex);
    const std::string& dir = current->folder;
    const bool within =
        made.size() > dir.size() && made.compare(0, dir.size(), dir) == 0 && made[dir.size()] == '/';
    if ((made != dir && !within) || current->fd < 0) return;
    struct stat onDisk {
    }, ours{};
    const std::string path = dir + "/" + FileName;
    if (::stat(path.c_str(), &onDisk) == 0 && ::fstat(current->fd, &ours) == 0 &&
        onDisk.st_ino == ours.st_ino && onDisk.st_dev == ours.st_dev)
        return;  // still the file we lock
    ::close(current->fd);
    current->fd = -1;
    std::string why;
    if (current->TakeLocked(why) == Outcome::Taken)
        Log::Warning("[DataFolderLock]" + dir + " was removed while the game ran; it is made again and kept");
    else
        Log::Error("[DataFolderLock]" + dir + " was removed while the game ran and cannot be locked again (" +
                   why + ")");
}

}  // namespace engine
