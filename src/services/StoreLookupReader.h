#pragma once
#include <optional>
#include <string>
#include <string_view>

// Reads the iOS store lookup's answer: {"results": [{"version": "1.2.3", ...}, ...], ...}.
class StoreLookupReader {
  public:
    // The first result's version text; none when the text is not JSON or a member is missing, of
    // another type, or the results are empty.
    static std::optional<std::string> ReadVersion(std::string_view jsonText);
};
