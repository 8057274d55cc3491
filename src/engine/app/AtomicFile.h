#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Replaces a file's whole content so that a reader finds the old file or the new one, never a mix: the
// bytes go to a temporary file beside it, which is renamed over it. Each write has a temporary file of
// its own ("<file>.tmp-<process>-<n>"), created new (O_EXCL) and never through a link (O_NOFOLLOW), so
// two writers cannot truncate each other's, and nothing planted at such a name (a FIFO that would block
// the open, a link that would send the bytes elsewhere) is opened: the next name is tried instead.
class AtomicFile {
  public:
    enum class Written { No, Yes, NotSynced };
    enum class Durability {
        Synced,  // the file and its folder reach the disk before the call returns (saves)
        Cached   // the rename alone, for files that can be made again (caches)
    };
    enum class Readers {
        Everyone,  // 0644 (as the umask allows)
        OwnerOnly  // 0600: a secret's file, from the moment it exists
    };

    // `parts` are written one after another. No: the old file stays as it was, `reason` says why
    // ("create: Permission denied"). NotSynced: in place, but its folder could not be synced (`reason`).
    static Written Replace(const std::string& path, std::initializer_list<std::string_view> parts,
                           Durability durability, std::string& reason, Readers readers = Readers::Everyone);

    // Whether `entry` (a file name in the same folder) is a temporary file of `target`'s, of this game's
    // names or the older "<file>.tmp".
    static bool IsTemporaryOf(std::string_view entry, std::string_view target);
    // Removes the temporary files of `path` that writes cut short left behind: regular files only (a
    // FIFO or a link planted there is left alone, and never opened). The paths removed.
    static std::vector<std::string> RemoveLeftovers(const std::string& path);

    // Tests: stands in for fsync(2) of the folder after a rename (nullptr: the real one).
    static void SetFolderSyncForTests(int (*sync)(int fd));
};

}  // namespace engine
