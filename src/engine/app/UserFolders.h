#pragma once
#include <string>

namespace engine {

// The user's base folders as the XDG base-directory rules give them: $XDG_DATA_HOME (else
// $HOME/.local/share) for data, $XDG_CACHE_HOME (else $HOME/.cache) for the cache. A relative path in
// one of these variables is ignored, and an empty or relative HOME counts as unset, so nothing ever lands
// under the folder the game was started in or at the root of the file system.
class UserFolders {
  public:
    // Reads one environment variable (nullptr when unset); tests give their own.
    using Environment = const char* (*)(const char* name);

    // Empty when there is none.
    static std::string DataHome(Environment env = nullptr);
    static std::string CacheHome(Environment env = nullptr);

    // Makes `path` and every missing folder above it, readable by the user alone (0700), as the rules
    // ask of the folders they name. True when it is a folder afterwards; `why` says otherwise.
    static bool MakePrivate(const std::string& path, std::string& why);
};

}  // namespace engine
