#include "server/api/StaticFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <utility>

namespace server {
namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path's names below the root, checked one by one; false for anything that is not a plain name.
bool SafePath(const std::string& raw, std::string& out) {
    if (raw.empty() || raw[0] != '/' || raw.size() > 512) return false;
    std::string decoded;
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '%') {
            if (i + 2 >= raw.size()) return false;
            const int high = HexValue(raw[i + 1]), low = HexValue(raw[i + 2]);
            if (high < 0 || low < 0) return false;
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\') return false;
        decoded += c;
    }
    if (EndsWith(decoded, "/")) decoded += "index.html";
    size_t start = 1;
    while (start < decoded.size()) {
        size_t slash = decoded.find('/', start);
        if (slash == std::string::npos) slash = decoded.size();
        const std::string name = decoded.substr(start, slash - start);
        if (name.empty() || name[0] == '.') return false;  // "//", ".", "..", hidden files
        start = slash + 1;
    }
    out = decoded.substr(1);
    return true;
}

// name.<8 or more hex digits>.ext: its content never changes under that name.
bool HasContentHash(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const size_t last = name.rfind('.');
    if (last == std::string::npos || last == 0) return false;
    const size_t before = name.rfind('.', last - 1);
    if (before == std::string::npos) return false;
    const std::string hash = name.substr(before + 1, last - before - 1);
    if (hash.size() < 8) return false;
    for (char c : hash)
        if (HexValue(c) < 0) return false;
    return true;
}

// Whether an Accept-Encoding list takes `coding`: named (or "*") without "q=0".
bool Takes(const std::string& accepted, const std::string& coding) {
    bool star = false;
    size_t start = 0;
    while (start < accepted.size()) {
        size_t comma = accepted.find(',', start);
        if (comma == std::string::npos) comma = accepted.size();
        std::string item = accepted.substr(start, comma - start);
        start = comma + 1;
        std::string weight;
        if (const size_t semicolon = item.find(';'); semicolon != std::string::npos) {
            weight = item.substr(semicolon + 1);
            item.resize(semicolon);
        }
        std::string name;
        for (char c : item)
            if (c != ' ' && c != '\t') name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string q;
        for (char c : weight)
            if (c != ' ' && c != '\t') q += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const bool refused = q.rfind("q=", 0) == 0 && std::strtod(q.c_str() + 2, nullptr) <= 0;
        if (name == coding) return !refused;
        if (name == "*") star = !refused;
    }
    return star;
}

// The regular file at `full`, resolved, when it lies inside the resolved root `base` ("" otherwise).
std::string Inside(const std::string& base, const std::string& full, struct stat& info) {
    char resolved[PATH_MAX];
    if (!::realpath(full.c_str(), resolved)) return {};
    if (std::string(resolved).rfind(base, 0) != 0) return {};
    if (::stat(resolved, &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return resolved;
}

}  // namespace

std::string StaticFiles::ContentType(const std::string& path) {
    struct Type {
        const char* extension;
        const char* type;
    };
    static const Type types[] = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".css", "text/css; charset=utf-8"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".ogg", "audio/ogg"},
        {".wav", "audio/wav"},
        {".mp3", "audio/mpeg"},
        {".ttf", "font/ttf"},
        {".txt", "text/plain; charset=utf-8"},
        {".data", "application/octet-stream"},
    };
    for (const Type& t : types)
        if (EndsWith(path, t.extension)) return t.type;
    return "application/octet-stream";
}

Answer StaticFiles::Serve(const std::string& root, const Request& request) {
    std::string relative;
    if (root.empty() || !SafePath(request.path, relative))
        return Answer::Refusal(404, "not_found", "no such file");
    char resolvedRoot[PATH_MAX];
    if (!::realpath(root.c_str(), resolvedRoot)) return Answer::Refusal(404, "not_found", "no such file");
    const std::string base = std::string(resolvedRoot) + "/";
    const std::string full = root + "/" + relative;
    struct stat info {};
    std::string resolved = Inside(base, full, info);
    if (resolved.empty()) return Answer::Refusal(404, "not_found", "no such file");
    // The build's compressed copy beside the file, when the client takes its encoding.
    std::string encoding;
    for (const auto& [coding, suffix] : {std::pair{"br", ".br"}, std::pair{"gzip", ".gz"}}) {
        struct stat packed {};
        if (!Takes(request.acceptEncoding, coding)) continue;
        const std::string copy = Inside(base, full + suffix, packed);
        if (copy.empty()) continue;
        resolved = copy;
        info = packed;
        encoding = coding;
        break;
    }

    Answer a;
    a.contentType = ContentType(relative);
    const std::string etag = "\"" + std::to_string(info.st_size) + "-" + std::to_string(info.st_mtim.tv_sec) +
                             "." + std::to_string(info.st_mtim.tv_nsec / 1000000) +
                             (encoding.empty() ? "" : "-" + encoding) + "\"";
    a.headers.emplace_back("ETag", etag);
    const bool immutable = HasContentHash(relative) && !EndsWith(relative, ".html");
    a.headers.emplace_back("Cache-Control", immutable ? "public, max-age=31536000, immutable" : "no-cache");
    a.headers.emplace_back("Vary", "Accept-Encoding");
    if (!encoding.empty()) a.headers.emplace_back("Content-Encoding", encoding);
    a.headers.emplace_back("X-Content-Type-Options", "nosniff");
    a.headers.emplace_back("Cross-Origin-Opener-Policy", "same-origin");
    a.headers.emplace_back("Cross-Origin-Embedder-Policy", "require-corp");
    const std::string name =
        relative.substr(relative.rfind('/') == std::string::npos ? 0 : relative.rfind('/') + 1);
    if (name == "sw.js" || name == "service-worker.js") a.headers.emplace_back("Service-Worker-Allowed", "/");
    a.headOnly = request.method == "HEAD";
    if (!request.ifNoneMatch.empty() && (request.ifNoneMatch == etag || request.ifNoneMatch == "W/" + etag)) {
        a.status = 304;
        a.headOnly = true;
        a.contentType.clear();
        return a;
    }
    a.file = resolved;
    a.fileSize = static_cast<std::uint64_t>(info.st_size);
    return a;
}

}  // namespace server
