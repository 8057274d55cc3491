#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace {
// Every test program runs in a home of its own under the system's temporary folder, however it is
// started (ctest, ./test or by hand): nothing a test or a library under it writes lands in the real home.
// SDL runs without a display or a sound card unless the developer asks for them.
std::filesystem::path MakeTestHome() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "iceberry-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    std::filesystem::path home = pattern;
    std::filesystem::create_directories(home / "data", ec);
    std::filesystem::create_directories(home / "tmp", ec);
    std::filesystem::create_directories(home / "run", ec);
    std::filesystem::permissions(home / "run", std::filesystem::perms::owner_all, ec);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
    setenv("ICEBERRY_TEST_TMP", (home / "tmp").c_str(), 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return home;
}
}  // namespace

// Tests keep the log quiet unless a test captures it: only warnings and errors reach the console.
int main(int argc, char** argv) {
    const std::filesystem::path home = MakeTestHome();
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    if (!home.empty()) std::filesystem::remove_all(home, ec);
    return result;
}
