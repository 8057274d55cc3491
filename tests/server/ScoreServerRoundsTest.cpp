// Rounds sent to the real server (its own Redis, its own replay workers): taken when they play again to
// their scores, refused with the right reason when anything in them was changed, and nothing of a
// refused one kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "engine/app/InputScript.h"
#include "server/replay/RoundReplay.h"
#include "server/support/ScoreServerFixture.h"

using namespace testsupport;
using nlohmann::json;

namespace {

class ScoreServer : public ScoreServerFixture {};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

double TimeOf(const std::string& line) {
    return std::stod(line.substr(0, line.find(' ')));
}

std::string WithTime(const std::string& line, double time) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", time);
    return text + line.substr(line.find(' '));
}

bool PlaysTheSame(const RoundRecord& changed) {
    ReplayOutcome out = RoundReplay::Play(changed, changed.coins);
    return out.verdict == ReplayOutcome::Verdict::Played && out.score == changed.score;
}

// The round with one tap (a press and its release) a quarter of a second later, where that keeps the
// log in order and plays to another end: the first such tap.
RoundRecord OneTapMoved(const RoundRecord& round) {
    const std::vector<std::string> lines = Lines(round.log);
    for (size_t i = 0; i + 2 < lines.size(); ++i) {
        if (lines[i].find(" down ") == std::string::npos || lines[i + 1].find(" up ") == std::string::npos)
            continue;
        const double shift = 0.25;
        if (TimeOf(lines[i + 2]) <= TimeOf(lines[i + 1]) + shift) continue;
        std::vector<std::string> moved = lines;
        moved[i] = WithTime(lines[i], TimeOf(lines[i]) + shift);
        moved[i + 1] = WithTime(lines[i + 1], TimeOf(lines[i + 1]) + shift);
        RoundRecord changed = round;
        changed.log = Joined(moved);
        if (!PlaysTheSame(changed)) return changed;
    }
    ADD_FAILURE() << "no tap of the round changes it when moved";
    return round;
}

// The round of the bot's with the most input for its length.
const RoundRecord& DensestRound() {
    const auto& rounds = Rounds();
    return *std::max_element(rounds.begin(), rounds.end(), [](const RoundRecord& a, const RoundRecord& b) {
        return Lines(a.log).size() * 1.0 / a.frames < Lines(b.log).size() * 1.0 / b.frames;
    });
}

}  // namespace

TEST_F(ScoreServer, RecordedRoundsAreTakenWithTheirScoresAndRanks) {
    ASSERT_GE(Rounds().size(), 4u);
    const Player ann = NewPlayer(), bob = NewPlayer();
    // Ann plays three rounds, none of them the best of the bot's; Bob that one.
    const RoundRecord& bobs = *std::max_element(
        Rounds().begin(), Rounds().end(), [](const auto& a, const auto& b) { return a.score < b.score; });
    std::vector<RoundRecord> anns;
    for (const RoundRecord& r : Rounds())
        if (&r != &bobs && anns.size() < 3) anns.push_back(r);
    std::int64_t best = 0;
    for (size_t i = 0; i < anns.size(); ++i) {
        const RoundRecord& round = anns[i];
        HttpAnswer a = Send(ann, Numbered(round, static_cast<std::int64_t>(i + 1)));
        ASSERT_EQ(a.status, 200) << a.body;
        json j = Json(a);
        EXPECT_EQ(j["status"], "accepted");
        EXPECT_EQ(j["score"], round.score);
        best = std::max(best, round.score);
        for (const char* board : {"today", "week", "all"}) {
            EXPECT_EQ(j["boards"][board]["rank"], 1) << board;
            EXPECT_EQ(j["boards"][board]["best"], best) << board;
        }
    }
    // Bob's better round puts him first, Ann second.
    ASSERT_GT(bobs.score, best);
    HttpAnswer a = Send(bob, Numbered(bobs, 1));
    ASSERT_EQ(a.status, 200) << a.body;
    EXPECT_EQ(Json(a)["boards"]["all"]["rank"], 1);

    json top = Json(Get("/v1/boards/today/top?n=10"));
    ASSERT_EQ(top["entries"].size(), 2u) << top;
    EXPECT_EQ(top["players"], 2);
    EXPECT_EQ(top["kind"], "day");
    EXPECT_EQ(top["closed"], false);
    EXPECT_EQ(top["entries"][0]["player"], bob.id);
    EXPECT_EQ(top["entries"][0]["score"], bobs.score);
    EXPECT_EQ(top["entries"][1]["player"], ann.id);
    EXPECT_EQ(top["entries"][1]["score"], best);
    EXPECT_EQ(top["entries"][1]["rank"], 2);
    json around = Json(Get("/v1/boards/week/around/" + ann.id + "?n=1"));
    EXPECT_EQ(around["rank"], 2) << around;
    ASSERT_EQ(around["entries"].size(), 1u);
    EXPECT_EQ(around["entries"][0]["player"], ann.id);
}

// Sent again (its answer lost, the client offline), a round is answered as it was and counted once.
TEST_F(ScoreServer, ARoundSentTwiceIsKeptOnce) {
    const Player p = NewPlayer();
    const RoundRecord first = Numbered(Rounds()[0], 1), second = Numbered(Rounds()[2], 2);
    ASSERT_EQ(Send(p, first).status, 200);
    HttpAnswer taken = Send(p, second);
    ASSERT_EQ(taken.status, 200) << taken.body;
    const std::string coins = redis->Command({"HGET", "{pl:" + p.id + "}", "k"});
    HttpAnswer again = Send(p, second);
    ASSERT_EQ(again.status, 200) << again.body;
    EXPECT_EQ(Json(again)["status"], "duplicate");
    EXPECT_EQ(Json(again)["score"], second.score);
    EXPECT_EQ(Json(again)["boards"]["all"]["rank"], 1);
    HttpAnswer older = Send(p, first);
    EXPECT_EQ(older.status, 200);
    EXPECT_EQ(Json(older)["status"], "duplicate");
    EXPECT_EQ(redis->Command({"HGET", "{pl:" + p.id + "}", "k"}), coins);
    EXPECT_EQ(redis->Command({"ZCARD", "{bd:all}"}), "1");
    EXPECT_EQ(Json(Get("/v1/boards/all/top"))["entries"][0]["score"], std::max(first.score, second.score));
}

TEST_F(ScoreServer, ChangedRoundsAreRefusedWithTheirReasonAndChangeNothing) {
    const Player p = NewPlayer();
    const RoundRecord& densest = DensestRound();
    const RoundRecord honest = Numbered(Rounds()[0], 1);
    ASSERT_EQ(Send(p, honest).status, 200);
    const std::string board = redis->Command({"ZRANGE", "{bd:all}", "0", "-1", "WITHSCORES"});
    const std::string player = redis->Command({"HGETALL", "{pl:" + p.id + "}"});

    auto changed = [&](auto change, const RoundRecord& from) {
        RoundRecord r = Numbered(from, 2);
        change(r);
        return RoundBody(p, r);
    };
    std::vector<std::string> ten;
    for (const std::string& line : Lines(densest.log))
        for (int k = 0; k < 10; ++k) ten.push_back(line);
    ASSERT_GT(ten.size() * 60.0 / densest.frames, 12.0) << "the densest round, ten times over, is still thin";
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    RoundRecord seeded = Numbered(Rounds()[1], 2);
    seeded.seed ^= 1;
    ASSERT_FALSE(PlaysTheSame(seeded));

    struct Case {
        const char* what;
        std::string body;
        int status;
        const char* reason;
    };
    const Case cases[] = {
        {"one tap moved", RoundBody(p, Numbered(OneTapMoved(Rounds()[1]), 2)), 422, "score_mismatch"},
        {"one frame added", changed([](RoundRecord& r) { ++r.frames; }, Rounds()[1]), 422, "score_mismatch"},
        {"the score raised by one", changed([](RoundRecord& r) { ++r.score; }, Rounds()[1]), 422,
         "score_mismatch"},
        {"another seed", RoundBody(p, seeded), 422, "score_mismatch"},
        {"an old version", changed([](RoundRecord& r) { r.version = "0.9.0"; }, Rounds()[1]), 422,
         "wrong_version"},
        {"a log ten times as long", changed([&](RoundRecord& r) { r.log = Joined(ten); }, densest), 422,
         "log_too_large"},
        {"a log over the size limit",
         changed([](RoundRecord& r) { r.log += "# " + std::string(200 * 1024, 'x') + "\n"; }, Rounds()[1]),
         422, "log_too_large"},
        {"a log that is no input", changed([](RoundRecord& r) { r.log = "0.0083 jump 1 2\n"; }, Rounds()[1]),
         422, "malformed"},
        {"a click, which no recorder writes",
         changed([](RoundRecord& r) { r.log += "0.0083 click 1 2\n"; }, Rounds()[1]), 422, "malformed"},
        {"malformed JSON", "{\"player\": \"" + p.id + "\", \"round\": {", 400, "malformed"},
        {"random bytes", noise, 400, "malformed"},
        {"no round", json{{"player", p.id}, {"secret", p.secret}}.dump(), 400, "malformed"},
        {"a round number of 0", changed([](RoundRecord& r) { r.round = 0; }, Rounds()[1]), 400, "malformed"},
        {"a seed that is no number",
         [&] {
             json j = json::parse(RoundBody(p, Numbered(Rounds()[1], 2)));
             j["round"]["seed"] = "not-hex-digits!!";
             return j.dump();
         }(),
         400, "malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpAnswer a = Http("POST", server->Url("/v1/rounds"), c.body);
        EXPECT_EQ(a.status, c.status) << a.body;
        json j = Json(a);
        EXPECT_EQ(j.value("status", ""), "refused") << a.body;
        EXPECT_EQ(j.value("reason", ""), c.reason) << a.body;
        EXPECT_FALSE(j.value("detail", "").empty());
    }
    EXPECT_EQ(redis->Command({"ZRANGE", "{bd:all}", "0", "-1", "WITHSCORES"}), board);
    EXPECT_EQ(redis->Command({"HGETALL", "{pl:" + p.id + "}"}), player);
    // The honest round after them all is still taken.
    EXPECT_EQ(Send(p, Numbered(Rounds()[1], 2)).status, 200);
}

// A round bought with rainbow coins the player cannot have had (a save file edited to a fortune) is
// refused; the same round with the coins the player has is taken.
TEST_F(ScoreServer, ARoundPaidWithCoinsThePlayerCannotHaveIsRefused) {
    const Player p = NewPlayer();
    // The bot's first round begins with the 50 coins of a new player and spends some: as if it had begun
    // with none, and the server's account gave it only what a new player can have.
    RoundRecord round = Numbered(Rounds()[0], 1);
    ASSERT_EQ(round.coins, 50);
    ASSERT_EQ(redis->Command({"HSET", "{pl:" + p.id + "}", "k", "-70"}), "0");
    HttpAnswer a = Send(p, round);
    EXPECT_EQ(a.status, 422) << a.body;
    EXPECT_EQ(Json(a).value("reason", ""), "coins") << a.body;
    ASSERT_EQ(redis->Command({"HSET", "{pl:" + p.id + "}", "k", "50"}), "0");
    EXPECT_EQ(Send(p, round).status, 200);
}

TEST_F(ScoreServer, AnUnknownPlayerOrAWrongSecretIsRefused) {
    const Player p = NewPlayer();
    const RoundRecord round = Numbered(Rounds()[0], 1);
    HttpAnswer stranger = Send({std::string(24, 'a'), p.secret}, round);
    EXPECT_EQ(stranger.status, 401);
    EXPECT_EQ(Json(stranger)["reason"], "unknown_player");
    HttpAnswer wrong = Send({p.id, std::string(64, '0')}, round);
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(Json(wrong)["reason"], "wrong_secret");
    // The secret is kept nowhere as it is: only its salted hash.
    const std::string kept = redis->Command({"HGETALL", "{pl:" + p.id + "}"});
    EXPECT_EQ(kept.find(p.secret), std::string::npos);
    EXPECT_NE(kept.find("\nh\n"), std::string::npos) << kept;
    EXPECT_EQ(redis->Command({"EXISTS", "{bd:all}"}), "0");
}
