#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "scores/RoundRecord.h"

// A round as the online leaderboard carries it, a JSON object: {"version": "1.0.0", "round": 12,
// "seed": "00c0ffee12345678", "coins": 50, "start": "tap", "frames": 10800, "score": 12345, "log": "..."}.
// The seed is 16 hexadecimal digits (a 64-bit number does not survive every JSON reader as a number).
// Reading checks every member's type and range against RoundLimits and says what is wrong with the first
// one that is not right, naming it.
class RoundRecordJson {
  public:
    static nlohmann::json Write(const RoundRecord& record);
    static bool Read(const nlohmann::json& object, RoundRecord& record, std::string& error);
};
