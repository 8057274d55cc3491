#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The name a file is kept under when it is moved or copied out of the way (a damaged save, a
// leaderboard database this game cannot read): "<path>.<why>-<seconds since 1970>", with "-2", "-3", ...
// added when that name is taken, so a second one never replaces the first.
class AsideName {
  public:
    static std::string Free(const std::string& path, std::string_view why);
    static std::string Free(const std::string& path, std::string_view why, std::int64_t unixSeconds);
};

}  // namespace engine
