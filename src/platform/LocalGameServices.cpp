/*
 * Signs the player in to a local score store and puts every reported score through one queue,
 * `pending`, before it reaches the database. A report joins the end of the queue and is tried at
 * once; a refusal leaves it and all behind it for a later frame, when RetryPending finds the wait
 * over. After each try the queue is mirrored in a small file, which the next sign-in reads back.
 * Sign-in has to come first: until the store is open, reports are ignored and pages come back
 * empty.
 */
#include "platform/LocalGameServices.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "data/SaveLoadJson.h"
#include "engine/app/AppPaths.h"
#include "engine/app/DataFolderLock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "platform/LeaderboardConfig.h"
#include "platform/LeaderboardPeriod.h"
#include "platform/OverlayKit.h"

namespace {

// The profile's name as the system knows the user, cut to a length the screen can show (whole
// UTF-8 characters only); empty when the system does not say.
std::string ProfileName() {
    // A variable that is set but blank counts as missing, so a blank USER still falls through to
    // LOGNAME.
    const char* name = std::getenv("USER");
    if (!name || !*name) name = std::getenv("LOGNAME");
    std::string text = name && *name ? name : "";
    constexpr size_t MaxBytes = 24;
    if (text.size() > MaxBytes) {
        // text[cut] is the first byte dropped. If it is a UTF-8 continuation byte, the cut would
        // split a character, so it moves back to that character's first byte. With a two-byte
        // character in bytes 23 and 24, cut goes from 24 to 23 and the whole character is left
        // out.
        size_t cut = MaxBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.resize(cut);
    }
    return text;
}

// The game's calendar clock: the system's, or in a deterministic run one that moves with its frames.
std::int64_t WallClock() {
    return engine::WallClock::UnixSeconds();
}

}  // namespace

// Nothing is opened here; the store waits for InitAndSignIn. The profile name is read once, so all
// reports of a run carry the same one.
LocalGameServices::LocalGameServices() : clock(WallClock), player(ProfileName()) {}

// The store is a member and outlives this body, so the last try can still use it. It ignores the
// retry time, as no later frame will come. A report counts as kept only when the file exists and
// matches the queue, that is keptOnDisk set and keptChanged clear.
LocalGameServices::~LocalGameServices() {
    if (pending.empty()) return;
    StorePending();
    for (const Report& report : pending) {
        if (keptOnDisk && !keptChanged)
            engine::Log::Warning(engine::Format(
                "[LocalGameServices]ReportScore(). {0} could not be stored before the game ended: {1}; it is "
                "kept in {2} and stored at the next start",
                report.what.score, store.errorText(), pendingFilePath()));
        else
            engine::Log::Error(
                engine::Format("[LocalGameServices]ReportScore(). {0} could not be stored before the game "
                               "ended: {1}; it is lost",
                               report.what.score, store.errorText()));
    }
}

std::string LocalGameServices::displayName() const {
    return DisplayName(player);
}

std::string LocalGameServices::DisplayName(const std::string& storedName) {
    return storedName.empty() ? OverlayKit::Localized("leaderboard_local_player", "Local Player")
                              : storedName;
}

std::string LocalGameServices::databasePath() const {
    // Without a data folder the leaderboards last as long as the run, and nothing lands elsewhere.
    if (!engine::AppPaths::hasDataDir()) return ":memory:";
    return (std::filesystem::path(engine::AppPaths::dataDir()) / DatabaseFileName).string();
}

std::string LocalGameServices::pendingFilePath() const {
    if (!engine::AppPaths::hasDataDir()) return {};
    return ferrow::SaveLoadJson::FilePath(engine::AppPaths::dataDir(), PendingReports::FileName);
}

void LocalGameServices::InitAndSignIn() {
    // Signing in again with the store open only raises the event. Loading the kept file a second
    // time would queue its reports twice.
    if (!store.isOpen()) {
        std::error_code ec;
        if (engine::AppPaths::hasDataDir())
            engine::DataFolderLock::MakeFolder(engine::AppPaths::dataDir(), ec);
        else
            engine::Log::Info(
                "[LocalGameServices]No data folder: the leaderboards are kept in memory for this run");
        if (!store.Open(databasePath())) {
            engine::Log::Error("[LocalGameServices]Sign-in failed: " + store.errorText());
            UserLoginFailed.Raise();
            return;
        }
        // Runs once the store is open, because it ends by storing what it read, and before the
        // success event, so listeners find the old reports already tried.
        LoadKeptReports();
    }
    engine::Log::Info("[LocalGameServices]Signed in as " + displayName());
    UserLoginSucceeded.Raise();
}

// An empty result is the sign of an unknown name; callers stop on it, and the warning has been
// logged by then.
std::string LocalGameServices::IdOrWarn(const std::string& leaderboardName, const char* operation) const {
    std::string id(LeaderboardConfig::IdFor(leaderboardName));
    if (id.empty())
        engine::Log::Warning(
            engine::Format("[LocalGameServices]{0}(). No leaderboard named {1}", operation, leaderboardName));
    return id;
}

void LocalGameServices::ShowLeaderboardUI() {
    ShowLeaderboardUI(std::string(LeaderboardConfig::Leaderboards.front().first),
                      LeaderboardTimeScope::AllTime);
}

void LocalGameServices::ShowLeaderboardUI(const std::string& leaderboardName) {
    ShowLeaderboardUI(leaderboardName, LeaderboardTimeScope::AllTime);
}

void LocalGameServices::ShowLeaderboardUI(const std::string& leaderboardName,
                                          LeaderboardTimeScope timeScope) {
    // The store is checked first, so before sign-in the call does nothing and logs nothing about
    // the name.
    if (!store.isOpen() || IdOrWarn(leaderboardName, "ShowLeaderboardUI").empty()) return;
    if (showScreen)
        showScreen(leaderboardName, timeScope);
    else
        engine::Log::Warning("[LocalGameServices]ShowLeaderboardUI(). No leaderboard screen in this scene");
}

void LocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboardName) {
    if (!store.isOpen()) return;
    std::string id = IdOrWarn(leaderboardName, "ReportScore");
    if (id.empty()) return;
    // The time is taken now, not when the database accepts the row, so a score stored after
    // several retries still counts for the day it was made.
    pending.push_back({{std::move(id), player, score, clock()}, 0});
    // Set before StorePending, so that if the database refuses, KeepPending writes the new report
    // to the file in the same call.
    keptChanged = true;
    // This does not wait for retryAt: a new score also gives the older ones ahead of it another
    // try.
    StorePending();
}

void LocalGameServices::RetryPending() {
    // The empty check comes first, so an idle frame does not even read the clock.
    if (pending.empty() || clock() < retryAt) return;
    StorePending();
}

void LocalGameServices::StorePending() {
    // In the order they were made; the first refusal waits for the next try with all after it.
    size_t stored = 0;
    for (; stored < pending.size(); ++stored) {
        Report& report = pending[stored];
        const PendingReports::Report& what = report.what;
        // Counted before the try, so the error below is logged only at a report's first refusal
        // and not at each retry.
        ++report.tries;
        if (!store.Report(what.leaderboardId, what.player, what.score, what.reportedAt)) {
            if (report.tries == 1)
                engine::Log::Error(engine::Format(
                    "[LocalGameServices]ReportScore(). {0} not stored yet: {1}; it is kept and tried again",
                    what.score, store.errorText()));
            // The current wait is used before it is doubled, so refusals in a row wait 2, 4, 8,
            // 16, 32 and then 60 seconds each.
            retryAt = clock() + retryWait;
            retryWait = std::min(retryWait * 2, LongestRetrySeconds);
            break;
        }
        if (report.tries > 1)
            engine::Log::Info(engine::Format("[LocalGameServices]ReportScore(). {0} stored at try {1}",
                                             what.score, report.tries));
    }
    // Only the stored front part goes. With three reports and the second refused, stored is 1 and
    // the last two stay in order.
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(stored));
    if (stored > 0) keptChanged = true;
    // The wait returns to its start only when the queue is empty; after partial progress the
    // longer wait stays.
    if (pending.empty()) retryWait = FirstRetrySeconds;
    // Also needed when nothing was stored, since a newly refused report may not be in the file
    // yet.
    KeepPending();
}

void LocalGameServices::LoadKeptReports() {
    if (!engine::AppPaths::hasDataDir()) return;
    const std::string& folder = engine::AppPaths::dataDir();
    const std::string name(PendingReports::FileName);
    std::optional<PendingReports> kept;
    // False covers both a missing file and an unreadable one; Exists tells them apart, and a
    // missing file is the ordinary case with nothing to do.
    if (!ferrow::SaveLoadJson::LoadJsonFile(folder, name, kept)) {
        // Unreadable (the reader said why): moved aside, so it is neither lost nor read again and again.
        if (ferrow::SaveLoadJson::Exists(folder, name)) ferrow::SaveLoadJson::SetAside(folder, name);
        return;
    }
    // The copy has to be made before StorePending below, which rewrites or deletes the file and
    // with it the entries that were not understood.
    if (kept->refused > 0) {
        std::string copy = ferrow::SaveLoadJson::KeepCopy(folder, name, "refused");
        engine::Log::Warning(engine::Format(
            "[LocalGameServices]{0}: {1} of its reports could not be read (unknown leaderboard, missing or "
            "wrong values) and are left out{2}",
            pendingFilePath(), kept->refused,
            copy.empty() ? std::string() : "; the file is kept as " + copy));
    }
    // True even if no report could be read from it, so that KeepPending removes the file when the
    // queue ends up empty.
    keptOnDisk = true;
    keptChanged = true;  // the file is rewritten (or removed) once the reports are tried
    engine::Log::Info(engine::Format(
        "[LocalGameServices]{0} report(s) not stored in an earlier run are tried now", kept->reports.size()));
    // Each report keeps its own player and time from the earlier run; only the count of tries
    // starts again.
    for (PendingReports::Report& report : kept->reports) pending.push_back({std::move(report), 0});
    StorePending();
}

// Brings the file in line with `pending`. keptChanged is cleared only when that worked, so a
// failed write is attempted again at the next StorePending.
void LocalGameServices::KeepPending() {
    if (!keptChanged) return;
    const std::string& folder = engine::AppPaths::dataDir();
    if (pending.empty()) {
        if (keptOnDisk) ferrow::SaveLoadJson::DeleteJsonFile(folder, std::string(PendingReports::FileName));
        keptOnDisk = false;
        keptChanged = false;
        return;
    }
    // keptChanged stays set here, which makes the destructor report these scores as lost.
    if (folder.empty()) return;  // no data folder: nowhere to keep them beyond this run
    PendingReports file;
    for (const Report& report : pending) file.reports.push_back(report.what);
    if (ferrow::SaveLoadJson::CreateJsonFile(folder, std::string(PendingReports::FileName), file.ToJson())) {
        keptOnDisk = true;
        keptChanged = false;
    }
}

std::vector<LocalLeaderboardStore::Entry> LocalGameServices::Top(const std::string& leaderboardName,
                                                                 LeaderboardTimeScope timeScope, int limit) {
    std::string id(LeaderboardConfig::IdFor(leaderboardName));
    // An unknown name gives an empty list without a warning, unlike the calls that go through
    // IdOrWarn.
    if (id.empty() || !store.isOpen()) return {};
    return store.Top(id, LeaderboardPeriod::StartOf(timeScope, clock()), limit);
}

// The view is ignored, since HasAroundMe stays false for this service. `done` runs before the call
// returns, and an unknown name or a closed store gives a ready page without rows. Ranks are plain
// positions, so scores 500, 500 and 300 get 1, 2 and 3.
void LocalGameServices::RequestPage(const std::string& leaderboardName, LeaderboardTimeScope timeScope,
                                    LeaderboardView, int rows, std::function<void(LeaderboardPage)> done) {
    LeaderboardPage page;
    std::int64_t rank = 0;
    // Every score here is this player's: a row marked as theirs would mark them all.
    for (const auto& entry : Top(leaderboardName, timeScope, rows))
        page.rows.push_back({++rank, DisplayName(entry.player), entry.score, false});
    done(std::move(page));
}
