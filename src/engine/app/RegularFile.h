#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Reads a whole file that comes from outside (a script, a save, a text asset) without trusting what it
// is: a folder, a FIFO or a device is refused before a byte is read (opening never waits for a writer),
// and a file larger than the cap is refused instead of filling the memory.
class RegularFile {
  public:
    enum class Status { Read, Missing, NotRegular, TooLarge, Failed };

    struct Result {
        Status status = Status::Failed;
        std::string text;        // the content when Read
        std::string reason;      // otherwise what went wrong, e.g. "not a regular file"
        std::uint64_t size = 0;  // the file's size when it was too large
        bool ok() const { return status == Status::Read; }
    };

    static Result Read(const std::string& path, std::size_t maxBytes);
};

}  // namespace engine
