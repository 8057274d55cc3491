/*
 * Gathers the server's counts and timings and writes them as Prometheus text. Events come in from
 * several threads: counters keyed by their finished label text sit in maps under one mutex, while
 * the histograms' slots and the queue numbers are atomics. Text reads them all without resetting
 * anything, so the values run on from the server's start.
 */
#include "server/http/Metrics.h"

#include <cstdio>
#include <memory>

namespace server {
namespace {

// Nine significant digits without trailing zeros: 0.0005 stays "0.0005" and 1.0 becomes "1", so a
// bucket's label reads the same each time.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

// The map's keys are complete label pairs, such as outcome="...", and are written without
// escaping, so label values must hold no quotes, backslashes or line breaks. An empty map still
// gives the HELP and TYPE lines.
void Counter(std::string& out, const char* name, const char* help,
             const std::map<std::string, std::uint64_t>& values) {
    out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " counter\n";
    for (const auto& [labels, count] : values)
        out += std::string(name) + "{" + labels + "} " + std::to_string(count) + "\n";
}

std::vector<double> RequestBuckets() {
    return {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 5, 10};
}

}  // namespace

// The bounds must be ascending. The extra slot takes what lies above the last one; as counts is
// sized from bounds, bounds must be declared first in the class.
SecondsHistogram::SecondsHistogram(std::vector<double> upperBounds)
    : bounds(std::move(upperBounds)), counts(bounds.size() + 1) {}

// Puts a value in exactly one slot, the first whose bound is not below it. With bounds 0.001,
// 0.0025 and 0.005, a time of 0.003 goes to the third, and so does 0.005 itself.
void SecondsHistogram::Observe(double seconds) {
    size_t i = 0;
    while (i < bounds.size() && seconds > bounds[i]) ++i;
    counts[i].fetch_add(1, std::memory_order_relaxed);
    total.fetch_add(1, std::memory_order_relaxed);
    // The sum is kept in whole microseconds, the rest cut off: 0.0123456 s adds 12345. Write turns
    // it back into seconds.
    sumMicros.fetch_add(static_cast<std::uint64_t>(seconds * 1e6), std::memory_order_relaxed);
}

void SecondsHistogram::Write(std::string& out, const std::string& name, const std::string& labels) const {
    std::uint64_t cumulative = 0;
    const std::string sep = labels.empty() ? "" : ",";
    for (size_t i = 0; i < bounds.size(); ++i) {
        // The format wants each bucket to include the smaller ones, so the slots are added up on
        // the way: 2, 3 and 1 are written as 2, 5 and 6.
        cumulative += counts[i].load(std::memory_order_relaxed);
        out += name + "_bucket{" + labels + sep + "le=\"" + Number(bounds[i]) + "\"} " +
               std::to_string(cumulative) + "\n";
    }
    cumulative += counts.back().load(std::memory_order_relaxed);
    out += name + "_bucket{" + labels + sep + "le=\"+Inf\"} " + std::to_string(cumulative) + "\n";
    const std::string braces = labels.empty() ? "" : "{" + labels + "}";
    out += name + "_sum" + braces + " " + Number(static_cast<double>(sumMicros.load()) * 1e-6) + "\n";
    out += name + "_count" + braces + " " + std::to_string(total.load()) + "\n";
}

Metrics::Metrics()
    : replaySeconds({0.005, 0.01, 0.02, 0.03, 0.05, 0.075, 0.1, 0.25, 0.5, 1, 2.5, 5}),
      redisSeconds({0.0001, 0.00025, 0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.5, 1}) {}

// Takes the mutex itself, so it must not be called with it held. A key seen for the first time
// starts from zero.
void Metrics::Add(std::map<std::string, std::uint64_t>& counters, const std::string& key) {
    std::lock_guard lock(mutex);
    ++counters[key];
}

void Metrics::Request(const std::string& route, int status, double seconds) {
    std::lock_guard lock(mutex);
    // Counted here and not through Add, because the lock is already held for the histogram map
    // below.
    ++requests["route=\"" + route + "\",code=\"" + std::to_string(status) + "\""];
    auto& histogram = requestSeconds[route];
    // A route's histogram is made at its first request, and each new route stays as a further
    // series, so the set of route names should be small.
    if (!histogram) histogram = std::make_unique<SecondsHistogram>(RequestBuckets());
    histogram->Observe(seconds);
}

void Metrics::Round(const std::string& outcome) {
    Add(rounds, "outcome=\"" + outcome + "\"");
}

void Metrics::Refusal(const std::string& reason) {
    Add(refusals, "reason=\"" + reason + "\"");
}

void Metrics::Replay(const std::string& verdict, double seconds) {
    Add(replays, "verdict=\"" + verdict + "\"");
    replaySeconds.Observe(seconds);
}

// Called from the shards' loops and takes no lock: only atomics are changed. A failed command's
// time is counted as well.
void Metrics::Redis(double seconds, bool failed) {
    redisSeconds.Observe(seconds);
    if (failed) redisFailures.fetch_add(1, std::memory_order_relaxed);
}

// Three separate stores of current values, which replace the old ones and are not added to them.
void Metrics::SetQueue(std::int64_t waiting, std::int64_t busy, std::int64_t workers) {
    queueWaiting = waiting;
    queueBusy = busy;
    workerCount = workers;
}

std::string Metrics::Text() const {
    std::string out;
    // Held until the text is complete, so no map changes while it is walked; Request, Round,
    // Refusal and Replay wait meanwhile.
    std::lock_guard lock(mutex);
    Counter(out, "iceberry_http_requests_total", "HTTP requests answered, by route and status.", requests);
    out +=
        "# HELP iceberry_http_request_seconds Time from a request read to its answer, by route.\n"
        "# TYPE iceberry_http_request_seconds histogram\n";
    for (const auto& [route, histogram] : requestSeconds)
        histogram->Write(out, "iceberry_http_request_seconds", "route=\"" + route + "\"");
    Counter(out, "iceberry_rounds_total", "Rounds sent, by outcome.", rounds);
    Counter(out, "iceberry_round_refusals_total", "Rounds refused, by reason.", refusals);
    Counter(out, "iceberry_replays_total", "Rounds played again, by verdict.", replays);
    out +=
        "# HELP iceberry_replay_seconds Time to play one round again in a worker.\n"
        "# TYPE iceberry_replay_seconds histogram\n";
    // With empty labels the buckets carry le alone, and the sum and count go without braces.
    replaySeconds.Write(out, "iceberry_replay_seconds", "");
    out +=
        "# HELP iceberry_replay_queue Rounds waiting for a worker, and being played.\n"
        "# TYPE iceberry_replay_queue gauge\n"
        "iceberry_replay_queue{state=\"waiting\"} " +
        std::to_string(queueWaiting.load()) + "\n" + "iceberry_replay_queue{state=\"playing\"} " +
        std::to_string(queueBusy.load()) + "\n" +
        "# HELP iceberry_replay_workers Replay worker processes.\n# TYPE iceberry_replay_workers gauge\n"
        "iceberry_replay_workers " +
        std::to_string(workerCount.load()) + "\n";
    out +=
        "# HELP iceberry_redis_seconds Time from a Redis command sent to its answer.\n"
        "# TYPE iceberry_redis_seconds histogram\n";
    redisSeconds.Write(out, "iceberry_redis_seconds", "");
    out +=
        "# HELP iceberry_redis_failures_total Redis commands that got no answer (connection lost, no node).\n"
        "# TYPE iceberry_redis_failures_total counter\n"
        "iceberry_redis_failures_total " +
        std::to_string(redisFailures.load()) + "\n";
    return out;
}

}  // namespace server
