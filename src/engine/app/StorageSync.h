#pragma once

namespace engine {

// Says that a file of the player's data folder changed (written, renamed, removed). On the desktop the
// file system keeps it already. In the browser the data folder lives in memory over the browser's own
// storage (IndexedDB): the page copies it there at once, one copy at a time, and one more when a change
// came while a copy was under way, so the last change always reaches the storage.
class StorageSync {
  public:
    static void Written();
};

}  // namespace engine
