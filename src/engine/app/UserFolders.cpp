/*
 * Picks base folders from the environment and creates folders level by level. BaseFolder tries the
 * specific variable, then HOME, and gives an empty string when neither is absolute; MakePrivate
 * refuses that string.
 */
#include "engine/app/UserFolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

const char* SystemEnvironment(const char* name) {
    return std::getenv(name);
}

bool Absolute(const char* path) {
    return path && path[0] == '/';
}

std::string BaseFolder(UserFolders::Environment env, const char* variable, const char* underHome) {
    if (!env) env = SystemEnvironment;
    if (const char* set = env(variable); Absolute(set)) return set;
    if (const char* home = env("HOME"); Absolute(home)) {
        // Trailing slashes go first: "/home/u/" with "/.cache" gives "/home/u/.cache".
        std::string path = home;
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        return (path == "/" ? "" : path) + underHome;
    }
    return {};
}

}  // namespace

std::string UserFolders::DataHome(Environment env) {
    return BaseFolder(env, "XDG_DATA_HOME", "/.local/share");
}

std::string UserFolders::CacheHome(Environment env) {
    return BaseFolder(env, "XDG_CACHE_HOME", "/.cache");
}

bool UserFolders::MakePrivate(const std::string& path, std::string& why) {
    if (path.empty()) {
        why = "no folder named";
        return false;
    }
    // Each folder from the top down; one that is there already keeps its own mode.
    for (std::size_t at = 1; at <= path.size(); ++at) {
        // Cuts at each slash and at the end: "/a/b" makes "/a", then "/a/b". Starting at 1 keeps
        // the leading slash from giving an empty part.
        if (at != path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            why = part + ": " + std::strerror(errno);
            return false;
        }
    }
    struct stat info {};
    // mkdir also reports EEXIST for a plain file, so only this check proves a folder; stat follows
    // links, so a link to a folder passes.
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        why = "not a folder";
        return false;
    }
    return true;
}

}  // namespace engine
