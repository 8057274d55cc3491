/*
 * Swaps a file's content by writing a temporary file beside it and renaming that over the target.
 * Replace creates the file, writes the parts, syncs if asked, closes and renames, in that order,
 * and a failure up to the rename leaves the target alone. The folder is synced last, since it is
 * the rename that it has to record. RemoveLeftovers clears what interrupted writes left, picking
 * names with IsTemporaryOf. The name counter and the folder sync function are shared by the whole
 * process.
 */
#include "engine/app/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/app/StorageSync.h"

namespace engine {
namespace {

// Closes the descriptor on every path.
class Descriptor {
  public:
    explicit Descriptor(int value) : fd(value) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    // Two copies would close the same number twice, and the second close could hit a file opened
    // in between.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    // Closes now and reports whether the close succeeded (a delayed write error shows up here).
    bool Close() {
        int result = ::close(fd);
        // Cleared even when the close failed, so the destructor does not close the number again.
        fd = -1;
        return result == 0;
    }

  private:
    int fd;
};

// Reads errno, so call it straight after the failed step, before a clean-up such as unlink can
// change it.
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
        // A write may take only part: of 10 bytes with 4 written, the next round sends the
        // remaining 6.
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

int (*folderSync)(int) = ::fsync;

// "save.dat" gives ".", "/save.dat" gives "/" and "a/save.dat" gives "a".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A renamed file is only durable once its folder's entry is on the disk too. Some file systems cannot
// sync a folder; that is no failure of the write.
bool SyncFolder(const std::string& folder, std::string& reason) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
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

// A new temporary file of this write's own; -1 with `reason` when none can be made.
int CreateTemporary(const std::string& path, std::string& temp, std::string& reason, mode_t mode) {
    // Shared by all threads, while the process number in the stem keeps two processes apart.
    static std::atomic<unsigned> made{0};
    const std::string stem = path + ".tmp-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 64; ++attempt) {
        temp = stem + std::to_string(made++);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;  // something else sits at that name: leave it, take the next
    }
    reason = Reason("create");
    return -1;
}

}  // namespace

AtomicFile::Written AtomicFile::Replace(const std::string& path,
                                        std::initializer_list<std::string_view> parts, Durability durability,
                                        std::string& reason, Readers readers) {
    std::string temp;
    {
        Descriptor file(CreateTemporary(path, temp, reason, readers == Readers::OwnerOnly ? 0600 : 0644));
        // No unlink here: no file was made, and temp may name one that belongs to something else.
        if (!file.valid()) return Written::No;
        bool ok = true;
        for (std::string_view part : parts)
            if (ok && !WriteAll(file.get(), part)) {
                ok = false;
                reason = Reason("write");
            }
        // Synced before the rename, or a crash could leave the target's name on content that never
        // reached the disk.
        if (ok && durability == Durability::Synced && ::fsync(file.get()) != 0) {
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
    if (durability == Durability::Cached) return Written::Yes;
    StorageSync::Written();  // in the browser, a lasting file reaches the browser's storage
    // The new content is already in place here, so a failed folder sync is NotSynced and not No.
    return SyncFolder(FolderOf(path), reason) ? Written::Yes : Written::NotSynced;
}

// For the target "save.dat", "save.dat.tmp" and "save.dat.tmp-12-3" match, but "save.dat.tmpx"
// does not.
bool AtomicFile::IsTemporaryOf(std::string_view entry, std::string_view target) {
    if (entry.size() < target.size() + 4 || entry.substr(0, target.size()) != target) return false;
    std::string_view rest = entry.substr(target.size());
    return rest == ".tmp" || rest.substr(0, 5) == ".tmp-";
}

std::vector<std::string> AtomicFile::RemoveLeftovers(const std::string& path) {
    std::vector<std::string> removed;
    const std::string folder = FolderOf(path), target = NameOf(path);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return removed;
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(dir))
        if (IsTemporaryOf(entry->d_name, target)) found.emplace_back(entry->d_name);
    ::closedir(dir);
    // Deleted only after the folder has been read to its end, so the walk does not run over
    // entries that are vanishing.
    for (const std::string& name : found) {
        const std::string leftover = folder + "/" + name;
        struct stat info {};
        if (::lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(leftover.c_str()) == 0)
            removed.push_back(leftover);
    }
    return removed;
}

void AtomicFile::SetFolderSyncForTests(int (*sync)(int fd)) {
    folderSync = sync ? sync : ::fsync;
}

}  // namespace engine
