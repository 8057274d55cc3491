/*
 * Stores finished sprite pictures on disk, along with lists of the sizes used at each output size,
 * so that a later run can read them back. Store writes a header and raw pixels to a path made from
 * the name and the asked size; Load rebuilds that path and accepts the file only if header, length
 * and checksum agree with the request. Remember writes a sizes list, which Recall reads from the
 * cache folder, while Shipped reads one of the same form from a folder it is given. An empty dir
 * turns the reading and writing of the cache folder off, and a bad file or line counts as absent.
 */
#include "engine/sdl/SpritePixelCache.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "engine/app/AtomicFile.h"
#include "engine/app/RegularFile.h"
#include "engine/app/UserFolders.h"

namespace engine {
namespace {
constexpr char magic[8] = {'I', 'B', 'R', 'Y', 'P', 'X', '1', '\n'};
// Limits each side of a picture; at 4 bytes a pixel the biggest file is 48 + 4096 * 4096 * 4 =
// 67108912 bytes.
constexpr int largest = 4096;

// Written to disk as it lies in memory, in the machine's byte order. The fields take 8 + 16 + 8 +
// 8 + 8 = 48 bytes with no gaps, so moving or resizing one changes the file format.
struct Header {
    char magic[8];
    std::uint32_t askedWidth, askedHeight, width, height;
    std::uint64_t source;
    std::uint32_t opaque, unused;
    std::uint64_t checksum;
};
static_assert(sizeof(Header) == 48);

// Only plain asset names become file names.
bool Plain(const std::string& name) {
    // With no slash allowed and no dot in front, a name cannot point outside the folder:
    // "berry-2.png" passes, "../berry" does not.
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// A file of the cache is at most one picture of the largest size; a sizes list far less.
constexpr std::size_t largestFile = sizeof(Header) + std::size_t{largest} * largest * 4;
constexpr std::size_t largestList = 1u << 20;

// Written beside the target and renamed over it: a reader sees the old file or the new one, whole.
void WriteAtomically(const std::string& path, std::string_view head, std::string_view body) {
    // Errors are taken in ec and reason and then dropped: a cache that cannot be written costs a
    // later miss, not a failure now.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string reason;
    AtomicFile::Replace(path, {head, body}, AtomicFile::Durability::Cached, reason);
}
}  // namespace

std::string SpritePixelCache::DefaultFolder() {
    std::string base = UserFolders::CacheHome();
    return base.empty() ? base : base + "/iceberry/sprites";
}

std::uint64_t SpritePixelCache::Hash(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    // The size goes into the seed because the tail is padded with zeros: two inputs that differ by
    // a zero byte at the end would otherwise give the same tail. Stored checksums depend on this
    // function, so any change to it turns existing files into misses.
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ size;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    };
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        mix(word);
    }
    std::uint64_t tail = 0;
    // Packs the last 0 to 7 bytes, lowest first: with 11 bytes the loop above stops at i = 8, and
    // bytes 8, 9 and 10 land at bits 0, 8 and 16.
    for (std::size_t k = 0; i + k < size; ++k) tail |= static_cast<std::uint64_t>(p[i + k]) << (8 * k);
    mix(tail);
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 29);
}

std::string SpritePixelCache::PathOf(const std::string& name, int width, int height) const {
    // For example "berry" at 64x32 becomes "berry-64x32.px" in the folder. The source value is not
    // part of the name, so a picture from a changed source replaces the old file.
    return dir + "/" + name + "-" + std::to_string(width) + "x" + std::to_string(height) + ".px";
}

bool SpritePixelCache::Load(const std::string& name, int width, int height, std::uint64_t source,
                            Picture& pixels, bool& opaque) const {
    if (dir.empty() || !Plain(name)) return false;
    // Anything but a whole regular file of a picture's size (a FIFO, a device, a huge file) is a miss,
    // refused before a byte is read.
    RegularFile::Result file = RegularFile::Read(PathOf(name, width, height), largestFile);
    if (!file.ok() || file.text.size() < sizeof(Header)) return false;
    Header h{};
    std::memcpy(&h, file.text.data(), sizeof h);
    // The sides are checked against the limit before they are multiplied, and the length must
    // match exactly: a 64x32 picture needs 48 + 64 * 32 * 4 = 8240 bytes. The stored size may
    // differ from the asked one, so both are in the header.
    bool ok = std::memcmp(h.magic, magic, sizeof magic) == 0 &&
              h.askedWidth == static_cast<std::uint32_t>(width) &&
              h.askedHeight == static_cast<std::uint32_t>(height) && h.source == source && h.width > 0 &&
              h.height > 0 && h.width <= largest && h.height <= largest && h.opaque <= 1 &&
              file.text.size() == sizeof h + std::size_t{h.width} * h.height * 4;
    if (ok) {
        pixels.width = static_cast<int>(h.width);
        pixels.height = static_cast<int>(h.height);
        pixels.pixels.resize(static_cast<std::size_t>(h.width) * h.height);
        const std::size_t bytes = pixels.pixels.size() * 4;
        std::memcpy(pixels.pixels.data(), file.text.data() + sizeof h, bytes);
        // Catches pixels damaged in a file whose header and length still look right.
        ok = Hash(pixels.pixels.data(), bytes) == h.checksum;
        opaque = h.opaque == 1;
    }
    // Drops pixels that failed the checksum; opaque may have been set by then, so it means
    // something only when the result is true.
    if (!ok) pixels = {};
    return ok;
}

void SpritePixelCache::Store(const std::string& name, int width, int height, std::uint64_t source,
                             const Picture& pixels, bool opaque) const {
    if (dir.empty() || !Plain(name) || pixels.empty()) return;
    // Zeroed whole, so the unused field has a fixed value in the file.
    Header h{};
    std::memcpy(h.magic, magic, sizeof magic);
    h.askedWidth = static_cast<std::uint32_t>(width);
    h.askedHeight = static_cast<std::uint32_t>(height);
    h.width = static_cast<std::uint32_t>(pixels.width);
    h.height = static_cast<std::uint32_t>(pixels.height);
    h.source = source;
    h.opaque = opaque ? 1 : 0;
    const std::size_t bytes = pixels.pixels.size() * 4;
    h.checksum = Hash(pixels.pixels.data(), bytes);
    WriteAtomically(PathOf(name, width, height), {reinterpret_cast<const char*>(&h), sizeof h},
                    {reinterpret_cast<const char*>(pixels.pixels.data()), bytes});
}

std::vector<SpritePixelCache::Size> SpritePixelCache::Recall(int outputWidth, int outputHeight) const {
    if (dir.empty()) return {};
    return ReadSizes(dir + "/sizes-" + std::to_string(outputWidth) + "x" + std::to_string(outputHeight) +
                     ".txt");
}

std::vector<SpritePixelCache::Size> SpritePixelCache::Shipped(const std::string& folder, int outputWidth,
                                                              int outputHeight) {
    if (folder.empty()) return {};
    return ReadSizes(folder + "/sizes-" + std::to_string(outputWidth) + "x" + std::to_string(outputHeight) +
                     ".txt");
}

std::vector<SpritePixelCache::Size> SpritePixelCache::ReadSizes(const std::string& path) {
    std::vector<Size> sizes;
    RegularFile::Result file = RegularFile::Read(path, largestList);
    if (!file.ok()) return sizes;
    std::istringstream in(file.text);
    std::string line;
    // Counts accepted entries, so a malformed line is skipped without using up the limit.
    while (std::getline(in, line) && sizes.size() < 4096) {
        std::istringstream fields(line);
        Size s;
        // A line reads like "berry 64 32 0": name, width, height, age. The values are tested only
        // once all four have been read.
        if (fields >> s.name >> s.width >> s.height >> s.age && Plain(s.name) && s.width > 0 &&
            s.height > 0 && s.width <= largest && s.height <= largest && s.age >= 0)
            sizes.push_back(s);
    }
    return sizes;
}

void SpritePixelCache::Remember(int outputWidth, int outputHeight, const std::vector<Size>& sizes) const {
    if (dir.empty()) return;
    std::string text;
    for (const Size& s : sizes)
        if (Plain(s.name))
            text += s.name + " " + std::to_string(s.width) + " " + std::to_string(s.height) + " " +
                    std::to_string(s.age) + "\n";
    // Replaces the whole list, so sizes must also hold any earlier entries that are to stay.
    WriteAtomically(
        dir + "/sizes-" + std::to_string(outputWidth) + "x" + std::to_string(outputHeight) + ".txt", text,
        {});
}

}  // namespace engine
