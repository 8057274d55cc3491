#pragma once
#include <memory>

#include "engine/app/HttpClient.h"

namespace engine {

// The platform's HTTP client, chosen when the game is built: libcurl on a worker thread on the desktop
// (engine/http), the browser's fetch in the browser (engine/web).
std::unique_ptr<HttpClient> MakePlatformHttpClient();

}  // namespace engine
