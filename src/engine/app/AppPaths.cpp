#include "engine/app/AppPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

const std::string& AppPaths::assetDir() {
    if (assets.empty()) assets = FindAssetDir();
    return assets;
}

void AppPaths::SetDataDir(std::string dir) {
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    data = std::move(dir);
}

std::string AppPaths::FindAssetDir() {
    if (const char* env = std::getenv("ICEBERRY_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // build/release/iceberry, build/release/tests/x, an installed bin/iceberry beside share/...
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path()) {
            if (fs::is_regular_file(dir / "assets" / "language.csv", ec) ||
                fs::is_directory(dir / "assets" / "sprites", ec))
                return (dir / "assets").string();
        }
    }
    return "assets";
}

}  // namespace engine
