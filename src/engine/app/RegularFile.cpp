#include "engine/app/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Closes the file on every way out of Read; a failed open leaves a negative fd, which is skipped.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

RegularFile::Result Failure(RegularFile::Status status, std::string reason) {
    RegularFile::Result result;
    result.status = status;
    result.reason = std::move(reason);
    return result;
}

std::string TooLarge(std::uint64_t size, std::size_t maxBytes) {
    return "too large (" + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes) + ")";
}

}  // namespace

RegularFile::Result RegularFile::Read(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so a FIFO answers at once instead of waiting for a writer; a regular file ignores it.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) return Failure(errno == ENOENT ? Status::Missing : Status::Failed, std::strerror(errno));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return Failure(Status::Failed, std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return Failure(Status::NotRegular,
                       S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file");
    auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > maxBytes) {
        Result result = Failure(Status::TooLarge, TooLarge(size, maxBytes));
        result.size = size;
        return result;
    }
    Result result;
    result.text.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    for (;;) {
        // At the size the file had, a small read tells its end from a file that grew while it was
        // read, without growing the text (a copy of all of it) only to find nothing more.
        char beyond[4096];
        const bool atSize = done == result.text.size();
        ssize_t got = atSize ? ::read(file.fd, beyond, sizeof beyond)
                             : ::read(file.fd, result.text.data() + done, result.text.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Failure(Status::Failed, std::strerror(errno));
        if (got == 0) break;
        if (atSize) result.text.append(beyond, static_cast<std::size_t>(got));
        done += static_cast<std::size_t>(got);
        if (done > maxBytes) break;  // one byte beyond the cap is enough to know
    }
    if (done > maxBytes) {
        Result large = Failure(Status::TooLarge, TooLarge(done, maxBytes));
        large.size = done;
        return large;
    }
    result.text.resize(done);
    result.status = Status::Read;
    return result;
}

}  // namespace engine
