/*
 * Makes a new anonymous player. Register looks at the body and asks the address's rate limit; once
 * that lets the request through, Create draws an id, a secret and a salt and stores the player
 * with the secret's hash. The steps are chained by callbacks that hand respond along, and they
 * hold the shard and the settings by reference, so both must outlive the store's replies.
 */
#include "server/api/PlayersEndpoint.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "server/api/RateLimit.h"
#include "server/http/Shard.h"
#include "server/store/PlayerSecrets.h"

namespace server {
namespace {

constexpr int StartingCoins = 50;  // a new player's rainbow coins
constexpr int Attempts = 3;        // ids taken already (never seen: 96 random bits) are drawn again

// attempt starts at 0, so with Attempts at 3 the tries run as 0, 1 and 2, and a third taken id
// ends in 503. Every try draws its secret and salt anew along with the id.
void Create(Shard& shard, const ApiSettings& settings, int attempt, std::function<void(Answer)> respond) {
    const std::string id = PlayerSecrets::NewId();
    const std::string secret = PlayerSecrets::NewSecret();
    ScoreStore::Player player;
    player.salt = PlayerSecrets::NewSalt();
    player.hash = PlayerSecrets::Hash(secret, player.salt, settings.secretKey);
    player.created = settings.now();
    player.coins = StartingCoins;
    shard.store.CreatePlayer(
        id, player, [&shard, &settings, attempt, id, secret, respond](std::string error, bool created) {
            if (!error.empty()) return respond(Answer::Refusal(503, "store_unavailable", error, "error"));
            if (!created) {
                if (attempt + 1 < Attempts) return Create(shard, settings, attempt + 1, respond);
                return respond(Answer::Refusal(503, "store_unavailable", "no free player id", "error"));
            }
            respond(Answer::Json(201, nlohmann::json{{"player", id}, {"secret", secret}}.dump()));
        });
}

}  // namespace

void PlayersEndpoint::Register(Shard& shard, const ApiSettings& settings, const Request& request,
                               std::function<void(Answer)> respond) {
    if (!request.body.empty()) {
        // With exceptions turned off, text that does not parse gives a discarded value, which is
        // no object either, so the one test below catches both broken JSON and JSON of another
        // type.
        const auto doc = nlohmann::json::parse(request.body, nullptr, false);
        if (!doc.is_object())
            return respond(Answer::Refusal(400, "malformed", "the body must be empty or a JSON object"));
    }
    RateLimit::Check(shard, "{ip:" + request.address + "}:players", 3600, settings.playersPerAddress,
                     settings.now(), [&shard, &settings, respond](std::optional<Answer> refused) {
                         if (refused) return respond(std::move(*refused));
                         Create(shard, settings, 0, respond);
                     });
}

}  // namespace server
