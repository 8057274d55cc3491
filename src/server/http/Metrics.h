#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server {

// A histogram of seconds with fixed buckets, safe from any thread.
class SecondsHistogram {
  public:
    explicit SecondsHistogram(std::vector<double> upperBounds);
    void Observe(double seconds);
    void Write(std::string& out, const std::string& name, const std::string& labels) const;

  private:
    std::vector<double> bounds;
    std::vector<std::atomic<std::uint64_t>> counts;  // one per bucket, and one for above the last
    std::atomic<std::uint64_t> total{0};
    std::atomic<std::uint64_t> sumMicros{0};
};

// The server's numbers for Prometheus (GET /metrics, text format 0.0.4): requests by route and status,
// request time, rounds by outcome and refusals by reason, replays by verdict with their time, the
// replay queue, and the time Redis took to answer. Counted from any thread.
class Metrics {
  public:
    Metrics();
    void Request(const std::string& route, int status, double seconds);
    void Round(const std::string& outcome);  // accepted, duplicate, refused
    void Refusal(const std::string& reason);
    void Replay(const std::string& verdict, double seconds);
    void Redis(double seconds, bool failed);
    void SetQueue(std::int64_t waiting, std::int64_t busy, std::int64_t workers);
    std::string Text() const;

  private:
    void Add(std::map<std::string, std::uint64_t>& counters, const std::string& key);
    mutable std::mutex mutex;  // the labelled counters; histograms and gauges are atomic
    std::map<std::string, std::uint64_t> requests, rounds, refusals, replays;
    std::map<std::string, std::unique_ptr<SecondsHistogram>> requestSeconds;
    SecondsHistogram replaySeconds;
    SecondsHistogram redisSeconds;
    std::atomic<std::uint64_t> redisFailures{0};
    std::atomic<std::int64_t> queueWaiting{0}, queueBusy{0}, workerCount{0};
};

}  // namespace server
