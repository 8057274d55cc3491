#pragma once
#include <string>

namespace engine {
class HttpClient;
}

// `iceberry --check-store-version`: runs the store version check once, outside the game's scenes,
// prints the outcome as one line and gives the exit code (0 when the store's version was found).
int RunStoreVersionCheck();

// The same against a given store page address and client; the outcome line goes to `outcome`.
int RunStoreVersionCheck(const std::string& playStorePageUrl, engine::HttpClient& client,
                         std::string& outcome);
