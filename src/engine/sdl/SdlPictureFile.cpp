#include "engine/sdl/SdlPictureFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/sdl/SdlPictureCopy.h"

namespace engine {

namespace {

// An SDL stream that appends what is written to a string: the encoder cannot tell us that a write to
// a file failed (it ignores the stream's answers), so it writes into memory and we write the file.
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // The encoder only asks where it is; it never moves back.
        if (whence != RW_SEEK_CUR) return SDL_SetError("the PNG stream cannot seek");
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

std::string Reason(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

bool WriteFile(const std::string& path, const std::string& bytes, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("create");
        return false;
    }
    struct stat info {};
    bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = Reason("write");
            ok = false;
        } else {
            done += static_cast<size_t>(n);
        }
    }
    // A delayed write error (a network disk, a full quota) shows only when the file is closed.
    if (::close(fd) != 0 && ok) {
        error = Reason("close");
        ok = false;
    }
    if (!ok && regular) ::unlink(path.c_str());
    return ok;
}

}  // namespace

bool SdlPictureFile::Load(const std::string& path, Picture& picture) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("Cannot read the picture " + path + ": " + IMG_GetError());
        return false;
    }
    bool ok = SdlPictureCopy::FromSurface(loaded, picture);
    SDL_FreeSurface(loaded);
    return ok;
}

bool SdlPictureFile::SavePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    std::string png;
    SDL_RWops* out = StringWriter(png);
    if (!out) {
        error = SDL_GetError();
        return false;
    }
    if (IMG_SavePNG_RW(surface, out, 1) != 0) {
        error = std::string("cannot encode the picture: ") + IMG_GetError();
        return false;
    }
    return WriteFile(path, png, error);
}

}  // namespace engine
