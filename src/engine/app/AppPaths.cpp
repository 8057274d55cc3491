#include "engine/app/AppPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

// The build writes these (src/CMakeLists.txt); a build without them still finds assets beside the program.
#ifndef ICEBERRY_INSTALLED_ASSETS
#define ICEBERRY_INSTALLED_ASSETS ""
#endif
#ifndef ICEBERRY_SOURCE_ASSETS
#define ICEBERRY_SOURCE_ASSETS ""
#endif
#ifndef ICEBERRY_BUILD_DIR
#define ICEBERRY_BUILD_DIR ""
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {
// A folder holding the language table or the sprites is an asset folder; anything else is a stray
// "assets" directory of some other program.
bool IsAssetFolder(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "language.csv", ec) || fs::is_directory(dir / "sprites", ec);
}

bool IsInside(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    fs::path a = fs::weakly_canonical(path, ec);
    if (ec) return false;
    fs::path b = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    fs::path rest = a.lexically_relative(b);
    return !rest.empty() && *rest.begin() != "..";
}
}  // namespace

const std::string& AppPaths::assetDir() {
    if (assets.empty()) assets = FindAssetDir(DefaultPlaces());
    return assets;
}

void AppPaths::SetDataDir(std::string dir) {
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    data = std::move(dir);
}

AppPaths::AssetPlaces AppPaths::DefaultPlaces() {
    AssetPlaces places;
    if (const char* env = std::getenv("ICEBERRY_ASSETS")) places.environment = env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) places.executable = exe.string();
    places.installed = ICEBERRY_INSTALLED_ASSETS;
    places.source = ICEBERRY_SOURCE_ASSETS;
    places.build = ICEBERRY_BUILD_DIR;
    return places;
}

std::string AppPaths::FindAssetDir(const AssetPlaces& places) {
    if (!places.environment.empty()) {
        if (!IsAssetFolder(places.environment))
            Log::Warning("ICEBERRY_ASSETS: '" + places.environment + "' has no language.csv and no sprites/");
        return places.environment;
    }
    if (!places.executable.empty()) {
        const fs::path bin = fs::path(places.executable).parent_path();
        // build/release/iceberry, build/release/tests/x, a checkout's bin/ ...
        for (fs::path dir = bin; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            if (IsAssetFolder(dir / "assets")) return (dir / "assets").string();
        // <prefix>/bin/iceberry with its <prefix>/share/iceberry, wherever the prefix was unpacked.
        if (fs::path shared = bin.parent_path() / "share" / "iceberry"; IsAssetFolder(shared))
            return shared.string();
    }
    // A program of a build tree plays with that tree's assets, not with an older installed copy.
    const bool fromBuildTree =
        !places.build.empty() && !places.executable.empty() && IsInside(places.executable, places.build);
    const std::string& first = fromBuildTree ? places.source : places.installed;
    const std::string& second = fromBuildTree ? places.installed : places.source;
    for (const std::string* dir : {&first, &second})
        if (!dir->empty() && IsAssetFolder(*dir)) return *dir;
    return "assets";
}

}  // namespace engine
