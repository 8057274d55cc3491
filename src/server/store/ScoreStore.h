#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/store/RedisRouter.h"

namespace server {

// What the score server keeps in Redis, and nothing else keeps anything: players, the last round each
// sent, and the boards. Every key of a player shares the player's hash tag and every key of a board the
// board's, so each operation below touches one slot and runs as one script (the same on one node and
// on a Cluster):
//
//   {pl:<id>}             hash: s salt, h hash of the secret, c created (Unix s), l last round number,
//                         k coins by the server's account, r the last round taken (TakenRound)
//   {pl:<id>}:rate:<n>    rounds sent in rate window n
//   {ip:<address>}:<what>:<n>  requests of one address in window n
//   {bd:d:2026-05-06}, {bd:w:2026-W19}, {bd:all}   sorted sets: player id -> composite score
//
// Callbacks run on the io_context's thread; `error` is empty when Redis answered as expected.
class ScoreStore {
  public:
    struct Player {
        std::string salt, hash;
        std::int64_t created = 0, lastRound = 0, coins = 0;
        std::string lastAnswer;
    };
    enum class Commit { Stored, Duplicate, Moved, Gone };
    struct Entry {
        std::int64_t rank = 0;  // 0 first
        std::string player;
        double composite = 0;
    };
    struct Page {
        std::int64_t total = 0;          // players on the board
        std::optional<std::int64_t> at;  // around a player: that player's rank (none: not on the board)
        std::vector<Entry> entries;
    };
    struct Place {
        std::int64_t rank = 0, total = 0;
        double best = 0;
    };

    explicit ScoreStore(RedisRouter& redis) : redis(redis) {}

    void CreatePlayer(const std::string& id, const Player& player,
                      std::function<void(std::string error, bool created)> done);
    void GetPlayer(const std::string& id, std::function<void(std::string error, std::optional<Player>)> done);
    // Counts one more in `key`'s window of `windowSeconds` (the key ends with it); the count so far and
    // the seconds the window has left.
    void Count(const std::string& key, int windowSeconds,
               std::function<void(std::string error, std::int64_t count, std::int64_t left)> done);
    // Takes round `round` as the player's last if the last is still `expectedLast`: stores its answer
    // and adds `coinsDelta` to the player's coins. Duplicate (with the stored answer of the last round):
    // the round is not newer than the last; Moved: another round was taken meanwhile; Gone: no player.
    void CommitRound(const std::string& id, std::int64_t round, std::int64_t expectedLast,
                     std::int64_t coinsDelta, const std::string& answer,
                     std::function<void(std::string error, Commit, std::string storedAnswer)> done);
    // The player's composite score on the board, kept only when higher (ZADD GT); the board expires at
    // `expireAt` (0: never). Where the player stands afterwards.
    void AddToBoard(const std::string& board, const std::string& player, double composite,
                    std::int64_t expireAt, std::function<void(std::string error, Place)> done);
    void Top(const std::string& board, int count, std::function<void(std::string error, Page)> done);
    void Around(const std::string& board, const std::string& player, int count,
                std::function<void(std::string error, Page)> done);

    static std::string PlayerKey(const std::string& id) { return "{pl:" + id + "}"; }

  private:
    void Script(const std::string& key, const char* script, std::vector<std::string> args,
                std::function<void(const RedisReply&)> done);
    RedisRouter& redis;
};

}  // namespace server
