#pragma once
#include <optional>
#include <string>
#include <string_view>

// A store version as major, minor and patch.
struct StoreVersionNumbers {
    int major = 0;
    int minor = 0;
    int patch = 0;

    // Reads "major[.minor[.patch[...]]]" into the numbers in order; parts after the third are ignored
    // and missing ones leave their number as it was. A part that is not a 32-bit integer (an optional
    // sign, digits, white space around) fails the parse; numbers read before it keep their new values.
    bool Parse(std::string_view versionText);

    // "{major}.{minor}.{patch}"
    std::string Text() const;

    static std::optional<int> ParseInt32(std::string_view text);
};
