#pragma once
#include <string>

#include "server/http/Answer.h"
#include "server/http/Request.h"

namespace server {

// The browser build's files, from one folder, for GET and HEAD. A path is taken only as plain names
// below the folder (no "..", no hidden names, no backslashes or control bytes, at most 512 bytes, %XX
// decoded once) and only regular files are sent, never through a link that leads out of the folder; "/"
// is index.html. The caching a service worker expects: the page, its manifest and the worker script
// (sw.js, service-worker.js) are revalidated every time (Cache-Control: no-cache) so a new build is
// seen at once, a file with a content hash in its name (app.3f9a2c1b.js) is cached for a year as
// immutable, and everything else is revalidated too; every file has an ETag (its size and time) and a
// matching If-None-Match gets 304. Pages are isolated from other origins (COOP/COEP), so the build may
// use threads. WebAssembly goes as application/wasm, so the browser compiles it while it loads.
class StaticFiles {
  public:
    static Answer Serve(const std::string& root, const Request& request);
    static std::string ContentType(const std::string& path);
};

}  // namespace server
