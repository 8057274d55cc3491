#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// The player's last round taken, as the store keeps it in the player's record (field r): its number, its
// score, when it was taken (which day's and week's boards it went to) and the coins it caught and spent,
// five whole numbers in one short text ("12 29260 1799001097 3 10"). Short enough that Redis keeps the
// player's record in its compact form (no value over 64 bytes): a record of about 250 bytes.
struct TakenRound {
    std::int64_t round = 0, score = 0, at = 0, caught = 0, spent = 0;

    std::string Keep() const;
    static std::optional<TakenRound> Read(std::string_view text);
};

}  // namespace server
