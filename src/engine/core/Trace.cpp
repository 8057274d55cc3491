/*
 * Builds JSON trace lines piece by piece and sends them to a file or to a string. A Line writes
 * the shared opening fields when constructed, Field adds more, and its destructor hands the text
 * to Emit. Emit and Close keep the first write error in failed, which stays readable until the
 * next Open clears it.
 */
#include "engine/core/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/Time.h"

namespace engine {

namespace {
std::string ErrnoText() {
    return errno ? std::strerror(errno) : "write error";
}
}  // namespace

bool Trace::Open(const std::string& path) {
    Close();
    failed.clear();
    file = std::fopen(path.c_str(), "w");
    return file != nullptr;
}

// An error kept from an earlier Emit makes this return false even when the flush and the close
// succeed. With no file open, or only a capture, it returns true.
bool Trace::Close() {
    const bool written = file && file != stdout;
    if (written) {
        // Cleared so that a stale errno from some other call is not reported; if it stays 0,
        // ErrnoText falls back to "write error".
        errno = 0;
        if ((std::fflush(file) != 0 || std::ferror(file)) && failed.empty()) failed = ErrnoText();
        errno = 0;
        if (std::fclose(file) != 0 && failed.empty()) failed = ErrnoText();
    }
    file = nullptr;
    capture = nullptr;
    return !written || failed.empty();
}

void Trace::CaptureTo(std::string* sink) {
    Close();
    capture = sink;
    // A capture counts as enabled: point the file at a marker that Emit never writes to.
    file = sink ? stdout : nullptr;
}

void Trace::Emit(std::string_view line) {
    if (capture) {
        capture->append(line);
        capture->push_back('\n');
        return;
    }
    if (!file) return;
    errno = 0;
    // stdio buffers the text, so a full disk may show only at the flush in Close.
    if ((std::fwrite(line.data(), 1, line.size(), file) != line.size() || std::fputc('\n', file) == EOF) &&
        failed.empty())
        failed = ErrnoText();
}

// At 12.3456 s in frame 740, Line("Board.Drop") starts as {"t":12.346,"f":740,"ev":"Board.Drop"
// and the object stays open for Field.
Trace::Line::Line(std::string_view event) {
    char head[96];
    int n = std::snprintf(head, sizeof(head), "{\"t\":%.3f,\"f\":%lld,\"ev\":", Time::time(),
                          static_cast<long long>(Time::frameCount()));
    Append(std::string_view(head, static_cast<size_t>(n > 0 ? n : 0)));
    AppendEscaped(event);
}

Trace::Line::~Line() {
    Append("}");
    Trace::Emit(std::string_view(buffer, length));
}

void Trace::Line::Append(std::string_view text) {
    size_t n = text.size();
    if (length + n > sizeof(buffer) - 2) n = sizeof(buffer) - 2 - length;  // keep room for the closing brace
    for (size_t i = 0; i < n; ++i) buffer[length++] = text[i];
}

// The leading comma is always right, since the constructor has already written three fields.
void Trace::Line::AppendKey(std::string_view key) {
    Append(",");
    AppendEscaped(key);
    Append(":");
}

void Trace::Line::AppendEscaped(std::string_view text) {
    Append("\"");
    for (char c : text) {
        if (c == '"' || c == '\\') {
            char esc[2] = {'\\', c};
            Append(std::string_view(esc, 2));
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char esc[8];
            int n = std::snprintf(esc, sizeof(esc), "\\u%04x", static_cast<unsigned>(c));
            Append(std::string_view(esc, static_cast<size_t>(n)));
        } else {
            Append(std::string_view(&c, 1));
        }
    }
    Append("\"");
}

Trace::Line& Trace::Line::Field(std::string_view key, std::string_view value) {
    AppendKey(key);
    AppendEscaped(value);
    return *this;
}

Trace::Line& Trace::Line::Field(std::string_view key, std::int64_t value) {
    AppendKey(key);
    char num[32];
    int n = std::snprintf(num, sizeof(num), "%lld", static_cast<long long>(value));
    Append(std::string_view(num, static_cast<size_t>(n)));
    return *this;
}

Trace::Line& Trace::Line::Field(std::string_view key, double value) {
    AppendKey(key);
    char num[48];
    // JSON has no NaN or infinity, so these become null. With six significant digits 1234567.0
    // prints as 1.23457e+06.
    int n = std::isfinite(value) ? std::snprintf(num, sizeof(num), "%.6g", value) : std::snprintf(num, sizeof(num), "null");
    Append(std::string_view(num, static_cast<size_t>(n)));
    return *this;
}

Trace::Line& Trace::Line::Field(std::string_view key, bool value) {
    AppendKey(key);
    Append(value ? "true" : "false");
    return *this;
}

}  // namespace engine
