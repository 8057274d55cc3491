#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/app/HttpClient.h"
#include "platform/LeaderboardServices.h"

// What the score server's answers mean to the game, read from the HTTP result.
class ScoreServerAnswers {
  public:
    // A sent round: Kept (taken now, or found taken before: a duplicate), Refused for good (it will never
    // be taken: kept aside), SignInAgain (the server does not know the player, or not with this secret),
    // or Later (no answer, the server busy or limiting the rate: sent again after `retryAfter` seconds,
    // 0 when the server did not say).
    struct Verdict {
        enum class Kind { Kept, Refused, SignInAgain, Later };
        Kind kind = Kind::Later;
        std::string reason;  // the server's ("score_mismatch") or the transfer's error
        std::string detail;
        int retryAfter = 0;
        std::int64_t score = 0;
        std::int64_t rankToday = 0;
    };
    static Verdict OfRound(const engine::HttpResult& result);

    // A registration: the id and secret, or nothing (with `why`).
    struct Registration {
        std::string id, secret;
    };
    static std::optional<Registration> OfRegistration(const engine::HttpResult& result, std::string& why);

    // A board's page, its rows named as the boards name players; `you` marks the player's own.
    static LeaderboardPage OfPage(const engine::HttpResult& result, const std::string& you,
                                  const std::string& yourName);
};
