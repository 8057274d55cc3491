#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text from outside (a command-line value, a script token, a path) as it may be echoed into a log or
// error line: control bytes and broken UTF-8 are escaped, so they cannot drive the terminal, and a long
// text is cut, so one bad token cannot turn into a megabyte line.
class LogText {
  public:
    // Enough for any word a player or a script means; a path may be longer.
    static constexpr std::size_t TokenLimit = 80;
    static constexpr std::size_t PathLimit = 512;

    // The text with \n, \r, \t, \\ and \xNN escapes, cut after `limit` characters with
    // "... (N bytes)" telling the full size.
    static std::string Escape(std::string_view text, std::size_t limit = TokenLimit);
    // The same between single quotes (a quote inside is escaped too): 'like this'.
    static std::string Quote(std::string_view text, std::size_t limit = TokenLimit);
};

}  // namespace engine
