/*
 * Answers requests to read a score board: Serve splits the path into a board name and a view,
 * checks them and the count, asks the shard's store for a page and has it written as JSON. Bad
 * requests are refused before the store is asked. The store replies through a callback, which
 * holds its own copies of the period, the time and the responder, so it needs nothing from Serve's
 * locals.
 */
#include "server/api/BoardsEndpoint.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "server/http/Shard.h"
#include "server/store/BoardPeriod.h"
#include "server/store/PlayerSecrets.h"

namespace server {
namespace {

// n from the query: absent gives `fallback`; otherwise a whole number from 1 to `most`.
bool ReadCount(const Request& request, int fallback, int most, int& n, std::string& error) {
    const std::string text = request.Parameter("n");
    // An empty text alone does not mean absent: a bare "n=" goes on to the parser, which finds no
    // digits and so refuses it.
    if (text.empty() && request.query.find("n=") == std::string::npos) {
        n = fallback;
        return true;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The end check refuses "10x", of which from_chars would read just the 10; a number too big
    // for an int comes back as an error in ec.
    if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > most) {
        error = "n must be a whole number from 1 to " + std::to_string(most);
        return false;
    }
    return true;
}

// Written out by hand: a page of a hundred entries is the server's most frequent answer, and its ids
// (hexadecimal digits) and numbers need no escaping.
std::string PageJson(const BoardPeriod& period, std::int64_t now, const ScoreStore::Page& page, bool around) {
    std::string out;
    // An estimate that spares regrowing the string: 100 entries reserve 160 + 7200 = 7360 bytes.
    out.reserve(160 + page.entries.size() * 72);
    out += "{\"period\":\"";
    out += period.id;
    out += "\",\"kind\":\"";
    out += period.KindName();
    out += "\",\"closed\":";
    out += period.ClosedAt(now) ? "true" : "false";
    out += ",\"players\":";
    out += std::to_string(page.total);
    if (around) {
        out += ",\"rank\":";
        // Places count from 0 in the store's page and from 1 in the answer, so 0 is written as
        // rank 1; a page without a place gives null.
        out += page.at ? std::to_string(*page.at + 1) : "null";
    }
    out += ",\"entries\":[";
    for (size_t i = 0; i < page.entries.size(); ++i) {
        const auto& e = page.entries[i];
        if (!PlayerSecrets::IsId(e.player)) continue;  // only the server's own ids stand on a board
        // Looking at the last character instead of at i keeps the commas right even when the first
        // entries were skipped.
        if (out.back() != '[') out += ',';
        out += "{\"rank\":";
        out += std::to_string(e.rank + 1);
        out += ",\"player\":\"";
        out += e.player;
        out += "\",\"score\":";
        out += std::to_string(BoardPeriod::ScoreOf(e.composite));
        out += '}';
    }
    out += "]}";
    return out;
}

}  // namespace

void BoardsEndpoint::Serve(Shard& shard, const ApiSettings& settings, const std::string& rest,
                           const Request& request, std::function<void(Answer)> respond) {
    // Only the first slash splits: "2026-W19/around/x" gives the name "2026-W19" and the view
    // "around/x", and "today" alone gives an empty view.
    const size_t slash = rest.find('/');
    const std::string name = rest.substr(0, slash);
    const std::string view = slash == std::string::npos ? "" : rest.substr(slash + 1);
    // Read once, so the board is chosen and its closed flag worked out for the same moment,
    // however long the store takes.
    const std::int64_t now = settings.now();
    BoardPeriod period;
    if (!BoardPeriod::Parse(name, now, period))
        return respond(
            Answer::Refusal(404, "no_such_board",
                            "a board is today, week, all, a day like 2026-05-06 or a week like 2026-W19 "
                            "that has begun"));
    int n = 0;
    std::string error;
    if (view == "top") {
        if (!ReadCount(request, 10, settings.topMost, n, error))
            return respond(Answer::Refusal(400, "malformed", error));
        shard.store.Top(period.Key(), n, [period, now, respond](std::string e, ScoreStore::Page page) {
            if (!e.empty()) return respond(Answer::Refusal(503, "store_unavailable", e, "error"));
            respond(Answer::Json(200, PageJson(period, now, page, false)));
        });
        return;
    }
    if (view.rfind("around/", 0) == 0) {
        // The prefix "around/" is 7 characters long; the rest must be the id, so a further slash
        // fails the check below.
        const std::string player = view.substr(7);
        if (!PlayerSecrets::IsId(player))
            return respond(
                Answer::Refusal(400, "malformed", "a player id is 24 lowercase hexadecimal digits"));
        if (!ReadCount(request, 11, settings.aroundMost, n, error))
            return respond(Answer::Refusal(400, "malformed", error));
        shard.store.Around(period.Key(), player, n,
                           [period, now, respond](std::string e, ScoreStore::Page page) {
                               if (!e.empty())
                                   return respond(Answer::Refusal(503, "store_unavailable", e, "error"));
                               respond(Answer::Json(200, PageJson(period, now, page, true)));
                           });
        return;
    }
    // An empty view ends here too, as when a valid board is named without a page.
    respond(Answer::Refusal(404, "not_found", "a board's pages are top and around/{player}"));
}

}  // namespace server
