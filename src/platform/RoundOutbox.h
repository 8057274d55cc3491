#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/FileWorker.h"

// The rounds that wait to reach the online leaderboard, in the order they were played: one file each in
// the folder online-rounds/ of the data folder (round-<number>.json, written as the save file is, on the
// file worker's thread), so none is lost when the game ends or is killed, or the network is away for
// days. A round may be sent once its file is on the disk; it leaves when the server has it (or refused it
// for good: its file is then kept aside as refused-<number>.json, for whoever wants to know why). Without
// a data folder the rounds wait in memory for the run.
class RoundOutbox {
  public:
    static constexpr const char* FolderName = "online-rounds";

    struct Round {
        std::int64_t number = 0;
        std::string json;
        bool stored = false;  // its file is written (or there is no folder)
    };

    // `folder`: the outbox's folder (empty: none). The worker must outlive the outbox.
    RoundOutbox(std::string folder, FileWorker& worker);

    // Reads the rounds the folder holds, in their order, on the worker's thread (once, at the start);
    // `done` hears the highest number found, on the Poll's thread.
    void Load(std::function<void(std::int64_t highest)> done);
    void Add(std::int64_t number, std::string json);
    // The first round, when it may be sent; nullptr when none may.
    const Round* Front() const;
    // The first round has reached the server; or it was refused for good.
    void Sent();
    void Refused();
    int size() const { return static_cast<int>(rounds.size()); }
    const std::string& folder() const { return dir; }
    std::string FileOf(std::int64_t number, const char* stem = "round-") const;

  private:
    std::string dir;
    FileWorker& files;
    std::deque<Round> rounds;
};
