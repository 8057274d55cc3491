#pragma once
#include <mutex>
#include <string>
#include <system_error>

namespace engine {

// A data folder has one owner at a time: the game that holds the advisory lock on the file
// "iceberry.lock" in it (flock, gone with the process however it ends). Two games writing the same save
// file and leaderboards would undo each other's scores and coins, so a second game started on a folder in
// use is refused before it shows anything (Application::Prepare says why).
class DataFolderLock {
  public:
    static constexpr const char* FileName = "iceberry.lock";
    enum class Outcome {
        Taken,
        Held,   // another game owns the folder; `why` names its process
        Failed  // the lock file cannot be made (a read-only folder): nothing else can own it either
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Outcome Take(const std::string& folder, std::string& why);
    void Release();

    // Makes `folder` (and the folders it lies in) for a write: every writer into the data folder makes
    // its folder through this. A data folder removed while the game runs takes its lock file with it;
    // when this makes the locked folder again, itself or as one `folder` lies in, the lock is taken there
    // again. Safe from any thread. False (with `ec`) when the folder cannot be made.
    static bool MakeFolder(const std::string& folder, std::error_code& ec);

  private:
    static void FolderMadeAgain(const std::string& folder);
    Outcome TakeLocked(std::string& why);

    mutable std::mutex mutex;
    std::string folder;
    int fd = -1;
};

}  // namespace engine
