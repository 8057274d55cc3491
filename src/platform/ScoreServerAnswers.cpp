/*
 * Turns HTTP results into verdicts, registrations and leaderboard pages, keeping no state between
 * calls. Each method parses the body once and reads it through helpers that give an empty string
 * or 0 for what is missing or of the wrong type. The status code and those fields together then
 * decide the answer, so a body that is not JSON ends in the method's failure result.
 */
#include "platform/ScoreServerAnswers.h"

#include <nlohmann/json.hpp>

#include "platform/OnlinePlayer.h"

using nlohmann::json;

namespace {

json Body(const engine::HttpResult& r) {
    // With exceptions off, a broken body gives a discarded value, which is not an object, so Text
    // and Whole fall back to their defaults.
    return json::parse(r.body, nullptr, false);
}

std::string Text(const json& doc, const char* name) {
    auto it = doc.is_object() ? doc.find(name) : doc.end();
    return doc.is_object() && it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only a JSON integer counts: "12" in quotes or 12.5 gives 0, which callers take as not given.
std::int64_t Whole(const json& doc, const char* name) {
    auto it = doc.is_object() ? doc.find(name) : doc.end();
    return doc.is_object() && it != doc.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

}  // namespace

ScoreServerAnswers::Verdict ScoreServerAnswers::OfRound(const engine::HttpResult& r) {
    Verdict v;
    const json doc = Body(r);
    v.reason = Text(doc, "reason");
    v.detail = Text(doc, "detail");
    const std::string status = Text(doc, "status");
    // The code 200 alone is not enough: a page from something between game and server has no such
    // status, ends as Later, and the round is not lost.
    if (r.status == 200 && (status == "accepted" || status == "duplicate")) {
        v.kind = Verdict::Kind::Kept;
        // The reason then tells a round taken now from one found taken before.
        v.reason = status;
        v.score = Whole(doc, "score");
        // Reading a missing key with [] on a const json is undefined, so each key is checked
        // first; without them rankToday stays 0.
        if (doc.contains("boards") && doc["boards"].is_object() && doc["boards"].contains("today"))
            v.rankToday = Whole(doc["boards"]["today"], "rank");
        return v;
    }
    if (r.status == 401) {
        v.kind = Verdict::Kind::SignInAgain;
        return v;
    }
    // A refusal the server means for good: the round itself is wrong, and sending it again changes nothing.
    if ((r.status == 400 || r.status == 413 || r.status == 422) && status == "refused") {
        v.kind = Verdict::Kind::Refused;
        if (v.reason.empty()) v.reason = "refused";
        return v;
    }
    v.kind = Verdict::Kind::Later;
    // Status 0 means no HTTP answer came, so the transfer's own error is the reason.
    if (v.reason.empty()) v.reason = r.status ? "HTTP status " + std::to_string(r.status) : r.errorText;
    v.retryAfter = static_cast<int>(Whole(doc, "retryAfter"));
    return v;
}

std::optional<ScoreServerAnswers::Registration> ScoreServerAnswers::OfRegistration(
    const engine::HttpResult& r, std::string& why) {
    const json doc = Body(r);
    Registration out{Text(doc, "player"), Text(doc, "secret")};
    // Both fields must be filled as well as the status being 201; otherwise `why` is set and
    // nothing is returned.
    if (r.status == 201 && !out.id.empty() && !out.secret.empty()) {
        // The shapes a player file keeps.
        auto player = OnlinePlayer::FromJson(json{{"player", out.id}, {"secret", out.secret}}.dump());
        if (player && player->registered()) return out;
        why = "the server's answer holds no usable player";
        return std::nullopt;
    }
    why = r.status ? "HTTP status " + std::to_string(r.status) +
                         (doc.is_object() ? " (" + Text(doc, "reason") + ")" : "")
                   : r.errorText;
    return std::nullopt;
}

LeaderboardPage ScoreServerAnswers::OfPage(const engine::HttpResult& r, const std::string& you,
                                           const std::string& yourName) {
    LeaderboardPage page;
    const json doc = Body(r);
    // An empty "entries" array passes this test and gives a page without rows, which differs from
    // Unavailable.
    if (!r.ok || !doc.is_object() || !doc.contains("entries") || !doc["entries"].is_array()) {
        page.state = LeaderboardPage::State::Unavailable;
        return page;
    }
    for (const json& e : doc["entries"]) {
        LeaderboardPage::Row row;
        row.rank = Whole(e, "rank");
        const std::string player = Text(e, "player");
        row.score = Whole(e, "score");
        row.isYou = !you.empty() && player == you;
        row.player = row.isYou ? yourName : OnlinePlayer::NameOf(player);
        // An entry without a positive rank or a player is dropped alone; the rest of the page
        // stays.
        if (row.rank > 0 && !player.empty()) page.rows.push_back(std::move(row));
    }
    return page;
}
