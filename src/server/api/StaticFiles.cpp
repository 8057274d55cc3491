/*
 * Answers a path with a file below the web root. Serve has SafePath check and decode the path as
 * text, then resolves it on disk and makes sure that the result still lies below the root, and
 * only then builds the headers. The file is not read here: the answer carries its resolved path
 * and size. Refused paths and missing files get the same 404, so the client cannot tell them
 * apart.
 */
#include "server/api/StaticFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace server {
namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Callers take any negative value as "not a hex digit".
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
            // Two characters must follow the sign: "/%4" is refused, while "%41" gives 4 * 16 + 1
            // = 65, an "A".
            if (i + 2 >= raw.size()) return false;
            const int high = HexValue(raw[i + 1]), low = HexValue(raw[i + 2]);
            if (high < 0 || low < 0) return false;
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        // Tested after decoding, so "%00" and "%5c" are caught like the raw characters; a zero
        // byte would cut the path short at c_str() in Serve. The cast keeps bytes from 0x80 up, as
        // in UTF-8 names, from counting as negative and being refused.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\') return false;
        decoded += c;
    }
    // "/" becomes "/index.html". Added before the names are checked, so "//" still fails on its
    // empty first name.
    if (EndsWith(decoded, "/")) decoded += "index.html";
    size_t start = 1;
    // The split works on the decoded text, so "%2e%2e" is seen as ".." and "%2f" as a separator.
    // Decoding happens once: "%252e" stays the plain text "%2e".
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
    // A dot at the very start is ruled out here because last - 1 would wrap around in the search
    // below.
    if (last == std::string::npos || last == 0) return false;
    const size_t before = name.rfind('.', last - 1);
    if (before == std::string::npos) return false;
    // In "app.1a2b3c4d.js" the dots are at 3 and 12, which leaves the 8 characters between them.
    // "lib.min.js" gives "min", too short.
    const std::string hash = name.substr(before + 1, last - before - 1);
    if (hash.size() < 8) return false;
    for (char c : hash)
        if (HexValue(c) < 0) return false;
    return true;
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
    // The dot is part of each ending, so ".mjs" does not match ".js" and the order is free. Case
    // counts: "A.PNG" falls through to the general type.
    for (const Type& t : types)
        if (EndsWith(path, t.extension)) return t.type;
    return "application/octet-stream";
}

Answer StaticFiles::Serve(const std::string& root, const Request& request) {
    std::string relative;
    if (root.empty() || !SafePath(request.path, relative))
        return Answer::Refusal(404, "not_found", "no such file");
    char resolvedRoot[PATH_MAX], resolved[PATH_MAX];
    const std::string full = root + "/" + relative;
    // realpath follows symbolic links and fails for a file that does not exist, so a link out of
    // the root shows up in the test below.
    if (!::realpath(root.c_str(), resolvedRoot) || !::realpath(full.c_str(), resolved))
        return Answer::Refusal(404, "not_found", "no such file");
    // The added slash keeps a root of /srv/web from matching /srv/web-old.
    const std::string base = std::string(resolvedRoot) + "/";
    if (std::string(resolved).rfind(base, 0) != 0) return Answer::Refusal(404, "not_found", "no such file");
    struct stat info {};
    // A folder asked for without its closing slash ends here as 404, since index.html is added
    // only after a slash.
    if (::stat(resolved, &info) != 0 || !S_ISREG(info.st_mode))
        return Answer::Refusal(404, "not_found", "no such file");

    Answer a;
    a.contentType = ContentType(relative);
    // Size and modification time make the tag, so a change in either gives a new one: 1234 bytes
    // changed at 1000 s and 5 ms give "1234-1000.5", quotes included.
    const std::string etag = "\"" + std::to_string(info.st_size) + "-" + std::to_string(info.st_mtim.tv_sec) +
                             "." + std::to_string(info.st_mtim.tv_nsec / 1000000) + "\"";
    a.headers.emplace_back("ETag", etag);
    // A hashed name may be cached for a year (365 * 86400 s) without asking. HTML is kept out even
    // with such a name; "no-cache" lets the browser store a file but makes it ask each time, which
    // the ETag can settle with a 304.
    const bool immutable = HasContentHash(relative) && !EndsWith(relative, ".html");
    a.headers.emplace_back("Cache-Control", immutable ? "public, max-age=31536000, immutable" : "no-cache");
    a.headers.emplace_back("X-Content-Type-Options", "nosniff");
    // Together these two headers make a page cross-origin isolated, which browsers demand before
    // they allow SharedArrayBuffer and so WebAssembly threads.
    a.headers.emplace_back("Cross-Origin-Opener-Policy", "same-origin");
    a.headers.emplace_back("Cross-Origin-Embedder-Policy", "require-corp");
    const std::string name =
        relative.substr(relative.rfind('/') == std::string::npos ? 0 : relative.rfind('/') + 1);
    // Lets the worker's script claim the whole site even when it lies in a subfolder, which
    // browsers refuse by default.
    if (name == "sw.js" || name == "service-worker.js") a.headers.emplace_back("Service-Worker-Allowed", "/");
    a.headOnly = request.method == "HEAD";
    // The weak form counts as equal too, since If-None-Match is compared weakly and a proxy may
    // have added the "W/".
    if (!request.ifNoneMatch.empty() && (request.ifNoneMatch == etag || request.ifNoneMatch == "W/" + etag)) {
        a.status = 304;
        a.headOnly = true;
        a.contentType.clear();
        return a;
    }
    // The resolved path is handed on, not full, so the file sent is named by the path that was
    // checked.
    a.file = resolved;
    a.fileSize = static_cast<std::uint64_t>(info.st_size);
    return a;
}

}  // namespace server
