/*
 * Builds a free name beside a file from its path, a reason and the time, trying numbered suffixes
 * until lstat finds nothing under the name.
 */
#include "engine/app/AsideName.h"

#include <sys/stat.h>

#include <chrono>

#include "engine/core/Format.h"

namespace engine {

namespace {
bool Taken(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a symlink whose target is gone still counts as taken.
    return ::lstat(path.c_str(), &info) == 0;
}
}  // namespace

std::string AsideName::Free(const std::string& path, std::string_view why) {
    auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return Free(path, why, static_cast<std::int64_t>(now));
}

std::string AsideName::Free(const std::string& path, std::string_view why, std::int64_t unixSeconds) {
    std::string name = Format("{0}.{1}-{2}", path, why, unixSeconds);
    for (int n = 2; Taken(name); ++n) name = Format("{0}.{1}-{2}-{3}", path, why, unixSeconds, n);
    return name;
}

}  // namespace engine
