/*
 * Turns jobs and outcomes into JSON and back, and moves them through pipes as length-prefixed
 * frames. The server's side writes a Job and reads with ReadOutcome; the worker reads with ReadJob
 * and writes an Outcome. Nothing in a frame says which round it belongs to, so the two sides must
 * keep strictly to one answer per job. Text that is not JSON is reported through the return value.
 */
#include "server/replay/ReplayMessages.h"

#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>

#include "scores/RoundRecordJson.h"

using nlohmann::json;
using Verdict = ReplayOutcome::Verdict;

namespace {

// What ReadOutcome can recognise: a verdict left out here makes its answer unreadable, and the
// pool then takes the worker for broken.
constexpr Verdict AllVerdicts[] = {Verdict::Played,     Verdict::BadLog,    Verdict::NotStarted,
                                   Verdict::EndedEarly, Verdict::DidNotEnd, Verdict::Left};

// A pipe may take only part of the data, so this goes on from where the last write ended; a signal
// in between only repeats the call.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::read(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // 0 is the end of the pipe, so a frame cut short fails as well.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string ReplayMessages::Job(const RoundRecord& round, int coins) {
    // With replace, bytes that are not valid UTF-8 become U+FFFD; by default dump would throw on
    // them.
    return json{{"round", RoundRecordJson::Write(round)}, {"coins", coins}}.dump(
        -1, ' ', false, json::error_handler_t::replace);
}

bool ReplayMessages::ReadJob(const std::string& text, RoundRecord& round, int& coins, std::string& error) {
    json doc = json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("coins") || !doc["coins"].is_number_integer()) {
        error = "a replay job is {\"round\": ..., \"coins\": N}";
        return false;
    }
    coins = doc["coins"].get<int>();
    // For a job without a round, [] adds a null under that key, and Read is given that.
    return RoundRecordJson::Read(doc["round"], round, error);
}

std::string ReplayMessages::Outcome(const ReplayOutcome& o) {
    return json{{"verdict", RoundReplay::VerdictName(o.verdict)},
                {"detail", o.detail},
                {"score", o.score},
                {"endFrame", o.endFrame},
                {"coinsCaught", o.coinsCaught},
                {"coinsAtEnd", o.coinsAtEnd},
                {"grade", o.grade}}
        .dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<ReplayOutcome> ReplayMessages::ReadOutcome(const std::string& text) {
    json doc = json::parse(text, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    ReplayOutcome o;
    const std::string verdict = doc.value("verdict", "");
    bool known = false;
    for (Verdict v : AllVerdicts)
        if (verdict == RoundReplay::VerdictName(v)) {
            o.verdict = v;
            known = true;
        }
    if (!known) return std::nullopt;
    o.detail = doc.value("detail", "");
    o.score = doc.value("score", std::int64_t{0});
    o.endFrame = doc.value("endFrame", -1);
    o.coinsCaught = doc.value("coinsCaught", 0);
    o.coinsAtEnd = doc.value("coinsAtEnd", 0);
    o.grade = doc.value("grade", 1);
    return o;
}

bool ReplayMessages::WriteFrame(int fd, const std::string& payload) {
    // Refused before the first byte, so the pipe stays in step for the next frame.
    if (payload.size() > MaxFrame) return false;
    const auto n = static_cast<std::uint32_t>(payload.size());
    // Highest byte first: a length of 300 goes out as 0, 0, 1, 44.
    const char head[4] = {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                          static_cast<char>(n)};
    return WriteAll(fd, head, 4) && WriteAll(fd, payload.data(), payload.size());
}

bool ReplayMessages::ReadFrame(int fd, std::string& payload) {
    unsigned char head[4];
    if (!ReadAll(fd, reinterpret_cast<char*>(head), 4)) return false;
    const std::uint32_t n = (std::uint32_t{head[0]} << 24) | (std::uint32_t{head[1]} << 16) |
                            (std::uint32_t{head[2]} << 8) | head[3];
    // Checked before resize, so that a nonsense length cannot claim up to 4 GiB. The payload stays
    // unread, and the pipe is of no use afterwards.
    if (n > MaxFrame) return false;
    payload.resize(n);
    return ReadAll(fd, payload.data(), n);
}
