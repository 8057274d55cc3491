#pragma once
#include <string>

namespace engine {

// Where the game's files are: the read-only assets (sprites, sounds, texts) and the player's data folder
// (the save file, the local leaderboards). The desktop start-up sets the data folder from the platform's
// per-user folder or --data-dir; tests point it at a temporary folder.
class AppPaths {
  public:
    // The candidates for the asset folder; empty ones are skipped.
    struct AssetPlaces {
        std::string environment;  // $ICEBERRY_ASSETS: used as given
        std::string executable;   // the running program's own path
        std::string installed;    // <prefix>/share/iceberry of the configured install
        std::string source;       // the source tree's assets/
        std::string build;        // the build folder the program was made in
    };

    static const std::string& assetDir();
    static void SetAssetDir(std::string dir) { assets = std::move(dir); }
    // The asset folder: $ICEBERRY_ASSETS, else assets/ beside or above the executable or share/iceberry
    // beside its bin/ (an install moved anywhere), else the installed folder, else the source tree's
    // assets/ (which a program run from its build folder takes before an installed copy), else ./assets.
    static std::string FindAssetDir(const AssetPlaces& places);
    // The places of this program and this build.
    static AssetPlaces DefaultPlaces();

    // Empty when the game has no data folder in this run: then nothing is kept (and nothing is written
    // where the game was started).
    static const std::string& dataDir() { return data; }
    static bool hasDataDir() { return !data.empty(); }
    static void SetDataDir(std::string dir);

    // The asset's full path: assetDir()/relative.
    static std::string Asset(const std::string& relative) { return assetDir() + "/" + relative; }

  private:
    static inline std::string assets;
    static inline std::string data;
};

}  // namespace engine
