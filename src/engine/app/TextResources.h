#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The application's text resources by name without extension: assets/<name>.csv, .txt or .json, tried
// in that order. A resource that does not exist reads as an empty text, as does one larger than
// MaxBytes (with an error line). Tests register texts in memory, which win over the files.
class TextResources {
  public:
    static constexpr std::size_t MaxBytes = 16u << 20;

    static std::string Load(std::string_view name);
    static bool Exists(std::string_view name);

    static void Register(std::string name, std::string text);
    static void ClearRegistered();

  private:
    static std::map<std::string, std::string, std::less<>>& registered();
    static std::string PathOf(std::string_view name);
};

}  // namespace engine
