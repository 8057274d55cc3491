#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Who the player is on the online leaderboard, as the game keeps it in the data folder
// (online-player.json, readable by the player's own account only): the server it belongs to, the
// player's id and secret there, and the number the next round sent will have. Without an id the player
// has not been registered yet; rounds are numbered all the same and wait.
struct OnlinePlayer {
    static constexpr const char* FileName = "online-player.json";

    std::string server;
    std::string id;
    std::string secret;
    std::int64_t nextRound = 1;

    bool registered() const { return !id.empty() && !secret.empty(); }
    // The name the boards show for a player id: "Penguin" and the id's first six digits.
    static std::string NameOf(const std::string& id);

    std::string ToJson() const;
    // Nothing for a text that is no such document (a damaged file: the player registers again).
    static std::optional<OnlinePlayer> FromJson(std::string_view text);
};
