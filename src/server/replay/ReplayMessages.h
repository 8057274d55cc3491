#pragma once
#include <optional>
#include <string>

#include "scores/RoundRecord.h"
#include "server/replay/RoundReplay.h"

// What the server and its replay workers say to each other over a pipe: frames of a 4-byte big-endian
// length and that many bytes of JSON. A job is a round and the coins to play it with; an answer is the
// replay's outcome.
class ReplayMessages {
  public:
    static constexpr size_t MaxFrame = 1 << 20;

    static std::string Job(const RoundRecord& round, int coins);
    static bool ReadJob(const std::string& text, RoundRecord& round, int& coins, std::string& error);
    static std::string Outcome(const ReplayOutcome& outcome);
    static std::optional<ReplayOutcome> ReadOutcome(const std::string& text);

    // Whole frames on a blocking descriptor; false on end of file, an error or a frame over MaxFrame.
    static bool WriteFrame(int fd, const std::string& payload);
    static bool ReadFrame(int fd, std::string& payload);
};
