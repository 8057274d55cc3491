#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace ferrow {

// Stores one JSON text per file, "<folder>/<name>.json", UTF-8 without a byte-order mark, and reads it
// back into an object. A write never damages the file it replaces: the text goes to a temporary file in
// the same folder, which is flushed to the disk and then renamed over the old file. No operation throws.
class SaveLoadJson {
  public:
    // A save file larger than this cannot be ours; it is refused rather than read into memory.
    static constexpr std::size_t MaxFileSize = 1u << 20;

    // The player's data folder of the application (it survives updates and restarts).
    static const std::string& DataPath();
    static std::string FilePath(std::string_view folder, std::string_view fileName);

    // Writes jsonData as the whole content of the file. True when the file holds it; on failure the
    // old file stays as it was and a warning names the path and the reason. Without a data folder
    // (an empty createPath) nothing is written anywhere, and the result is false.
    static bool CreateJsonFile(const std::string& createPath, const std::string& fileName,
                               std::string_view jsonData);

    // Reads the file and parses it with T::FromJson(std::string_view) -> std::optional<T>.
    // True with obj set on success; false with obj empty when the file is missing, unreadable or no
    // valid document (a missing file logs nothing). The outcome is logged once, after the parse. A
    // temporary file that a write cut short left behind is removed first.
    template <class T>
    static bool LoadJsonFile(const std::string& loadPath, const std::string& fileName, std::optional<T>& obj);

    static void DeleteJsonFile(const std::string& loadPath, const std::string& fileName);
    static bool Exists(const std::string& loadPath, const std::string& fileName);
    // Moves a file that could not be read out of the way, to "<path>.damaged-<time>", so the next write
    // does not destroy what may still be recovered from it. True when it was moved.
    static bool SetAside(const std::string& loadPath, const std::string& fileName);
    // Copies a file that was read only in part to "<path>.<why>-<time>" before the next write replaces
    // it. The copy's path, or an empty string (and a warning) when it could not be made.
    static std::string KeepCopy(const std::string& loadPath, const std::string& fileName,
                                std::string_view why);

    // Tests: stands in for fsync(2) of the folder after a rename (nullptr: the real one).
    static void SetFolderSyncForTests(int (*sync)(int fd));

  private:
    static std::optional<std::string> ReadFile(const std::string& path);
    static void RemoveLeftoverTemp(const std::string& path);
};

template <class T>
bool SaveLoadJson::LoadJsonFile(const std::string& loadPath, const std::string& fileName,
                                std::optional<T>& obj) {
    obj.reset();
    if (loadPath.empty()) return false;  // no data folder in this run: there is nothing to read
    const std::string path = FilePath(loadPath, fileName);
    RemoveLeftoverTemp(path);
    std::optional<std::string> bytes = ReadFile(path);
    if (!bytes) return false;
    obj = T::FromJson(*bytes);
    if (!obj) {
        engine::Log::Warning("[SaveLoadJson]LoadJsonFile not a valid document : " + path);
        return false;
    }
    engine::Log::Info("[SaveLoadJson]LoadJsonFile success : " + path);
    return true;
}

}  // namespace ferrow
