/*
 * Keeps a queue of rounds in memory in step with one JSON file per round. Callers and the
 * completion callbacks change the queue, while the jobs posted to the worker touch files only,
 * through copies of the path and text, or a shared list in Load. A round enters through Load or
 * Add, shows at Front once its file job is over, and leaves through Sent or Refused, which post
 * the removal or renaming of its file. Since the front must be stored first, a file is not removed
 * while its own write is still pending.
 */
#include "platform/RoundOutbox.h"

#include <sys/stat.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/app/AtomicFile.h"
#include "engine/app/DataFolderLock.h"
#include "engine/app/RegularFile.h"
#include "engine/app/StorageSync.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "scores/RoundLimits.h"

namespace fs = std::filesystem;

namespace {

// "round-000000000012.json": 12. The name sorts as the number does.
bool NumberOf(const std::string& name, std::int64_t& number) {
    long long n = 0;
    char tail[8] = {};
    // Up to five characters are read after the dot, so "round-000000000012.json.tmp" gives the
    // tail "json." and is turned down. Names starting with "refused-" fail at the prefix, which
    // keeps refused rounds from being loaded again.
    if (std::sscanf(name.c_str(), "round-%lld.%5s", &n, tail) != 2 || std::string(tail) != "json" || n <= 0)
        return false;
    number = n;
    return true;
}

}  // namespace

RoundOutbox::RoundOutbox(std::string folder, engine::FileWorker& worker)
    : dir(std::move(folder)), files(worker) {}

std::string RoundOutbox::FileOf(std::int64_t number, const char* stem) const {
    char name[48];
    // Twelve digits with leading zeros: 12 becomes "round-000000000012.json", or
    // "refused-000000000012.json" with the other stem.
    std::snprintf(name, sizeof name, "%s%012" PRId64 ".json", stem, number);
    return dir + "/" + name;
}

void RoundOutbox::Load(std::function<void(std::int64_t)> done) {
    if (dir.empty()) {
        // Here `done` runs before Load returns, not later from the worker's callback.
        done(0);
        return;
    }
    auto found = std::make_shared<std::vector<Round>>();
    files.Post(
        [folder = dir, found] {
            std::error_code ec;
            // No folder yet, as before the first Add, is an empty outbox and not a failure.
            if (!fs::is_directory(folder, ec)) return true;
            for (const auto& entry : fs::directory_iterator(folder, ec)) {
                std::int64_t number = 0;
                if (!NumberOf(entry.path().filename().string(), number)) continue;
                auto read = engine::RegularFile::Read(entry.path().string(), RoundLimits::MaxRequestBytes);
                if (!read.ok()) {
                    engine::Log::Warning(engine::Format(
                        "[OnlineGameServices]A kept round cannot be read ({0}): {1}; it is left where it is",
                        entry.path().string(), read.reason));
                    continue;
                }
                found->push_back({number, std::move(read.text), true});
            }
            // A directory is listed in no particular order; the sort restores the order of play
            // and puts the highest number at the back, where the callback reads it.
            std::sort(found->begin(), found->end(),
                      [](const Round& a, const Round& b) { return a.number < b.number; });
            return true;
        },
        [this, found, done = std::move(done)](bool) {
            // Rounds added meanwhile were played later: they go after the kept ones, moved, not copied.
            const std::int64_t highest = found->empty() ? 0 : found->back().number;
            rounds.insert(rounds.begin(), std::make_move_iterator(found->begin()),
                          std::make_move_iterator(found->end()));
            done(highest);
        });
}

void RoundOutbox::Add(std::int64_t number, std::string json) {
    // The queue takes a copy of the text because the original is moved into the file job below.
    rounds.push_back({number, json, dir.empty()});
    if (dir.empty()) return;
    const std::string path = FileOf(number), folder = dir;
    files.Post(
        [path, folder, text = std::move(json)] {
            std::error_code ec;
            engine::DataFolderLock::MakeFolder(folder, ec);
            ::chmod(folder.c_str(), 0700);
            std::string reason;
            const auto written =
                engine::AtomicFile::Replace(path, {text}, engine::AtomicFile::Durability::Synced, reason,
                                            engine::AtomicFile::Readers::OwnerOnly);
            if (written == engine::AtomicFile::Written::No)
                engine::Log::Error(
                    engine::Format("[OnlineGameServices]The round cannot be kept in {0}: {1}; it is "
                                   "sent while the game runs, and lost if it ends first",
                                   path, reason));
            return true;  // kept or not, it may be sent now
        },
        [this, number](bool) {
            // Searched by number, not position: by now Load may have put kept rounds in front of
            // this one.
            for (Round& r : rounds)
                if (r.number == number) r.stored = true;
        });
}

const RoundOutbox::Round* RoundOutbox::Front() const {
    // Only the head is looked at, so a stored round waits behind an unstored one and the order
    // holds. The pointer is valid until Sent or Refused pops the round.
    return !rounds.empty() && rounds.front().stored ? &rounds.front() : nullptr;
}

void RoundOutbox::Sent() {
    if (rounds.empty()) return;
    const std::int64_t number = rounds.front().number;
    rounds.pop_front();
    if (dir.empty()) return;
    files.Post([path = FileOf(number)] {
        std::error_code ec;
        const bool removed = fs::remove(path, ec);
        if (removed) engine::StorageSync::Written();  // in the browser, not sent again after a reload
        // A file that is not there gives false without an error, so a round that could not be
        // written still ends well here.
        return !ec;
    });
}

void RoundOutbox::Refused() {
    if (rounds.empty()) return;
    const std::int64_t number = rounds.front().number;
    rounds.pop_front();
    if (dir.empty()) return;
    files.Post([from = FileOf(number), to = FileOf(number, "refused-")] {
        std::error_code ec;
        fs::rename(from, to, ec);
        if (!ec) engine::StorageSync::Written();
        return !ec;
    });
}
