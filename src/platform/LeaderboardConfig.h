#pragma once
#include <array>
#include <string_view>
#include <utility>

// The game names its leaderboards ("score"); the game-services package knows them by its own
// identifiers. This is that mapping, part of the package's configuration.
struct LeaderboardConfig {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 1> Leaderboards{{
        {"score", "iceberry.best_score"},
    }};

    // The identifier configured for the name; empty when there is none.
    static constexpr std::string_view IdFor(std::string_view name) {
        for (const auto& [key, id] : Leaderboards)
            if (key == name) return id;
        return {};
    }
};
