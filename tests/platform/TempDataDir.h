#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/AppPaths.h"

// A fresh data folder under the test's temporary folder, set as the game's data folder while it lives.
class TempDataDir {
  public:
    TempDataDir() {
        const char* base = std::getenv("ICEBERRY_TEST_TMP");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/platform-XXXXXX";
        std::filesystem::create_directories(std::filesystem::path(pattern).parent_path());
        path = mkdtemp(pattern.data()) ? pattern : std::string();
        previous = engine::AppPaths::dataDir();
        engine::AppPaths::SetDataDir(path);
    }
    ~TempDataDir() {
        engine::AppPaths::SetDataDir(previous);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    std::string path;

  private:
    std::string previous;
};
