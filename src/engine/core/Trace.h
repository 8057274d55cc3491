#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

// The game's event trace (--trace FILE): one JSON object per line with "t" (game seconds, 3 decimals),
// "f" (logic frame) and "ev" ("Class.Name"), then the event's own fields. Off by default; when off,
// Trace::enabled() is false and callers skip building the line altogether:
//
//     if (engine::Trace::enabled()) engine::Trace::Line("Board.Drop").Field("kind", "Coin").Field("lane", 3);
class Trace {
public:
    static bool Open(const std::string& path);  // false when the file cannot be written
    // Writes out what is buffered and closes the file. False when a line could not be written (a full
    // disk, a failing device): failure() says why.
    static bool Close();
    static const std::string& failure() { return failed; }
    static bool enabled() { return file != nullptr; }

    // Builds one line in a fixed buffer and writes it when it goes out of scope.
    class Line {
    public:
        explicit Line(std::string_view event);
        ~Line();
        Line(const Line&) = delete;
        Line& operator=(const Line&) = delete;
        Line& Field(std::string_view key, std::string_view value);
        Line& Field(std::string_view key, const char* value) { return Field(key, std::string_view(value)); }
        Line& Field(std::string_view key, std::int64_t value);
        Line& Field(std::string_view key, int value) { return Field(key, static_cast<std::int64_t>(value)); }
        Line& Field(std::string_view key, double value);
        Line& Field(std::string_view key, float value) { return Field(key, static_cast<double>(value)); }
        Line& Field(std::string_view key, bool value);

    private:
        void Append(std::string_view text);
        void AppendKey(std::string_view key);
        void AppendEscaped(std::string_view text);
        char buffer[1024];
        size_t length = 0;
    };

    // Tests can capture lines instead of writing a file.
    static void CaptureTo(std::string* sink);

private:
    static void Emit(std::string_view line);
    static inline std::FILE* file = nullptr;
    static inline std::string* capture = nullptr;
    static inline std::string failed;
};

}  // namespace engine
