/*
 * Numbers finished rounds, keeps them in an outbox and posts them to a score server under an
 * anonymous player identity. Tick drives it: it takes in file results and finished requests, then
 * starts at most one registration or round upload, whose answer a later Tick handles. Nothing is
 * numbered or sent until the load has finished; rounds reported before that are held in early.
 * Failed attempts share one growing wait in nextAttempt, which page requests and an asked-for
 * sign-in do not observe.
 */
#include "platform/OnlineGameServices.h"

#include <algorithm>

#include "engine/app/AppPaths.h"
#include "engine/app/AtomicFile.h"
#include "engine/app/RegularFile.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "platform/OverlayKit.h"
#include "platform/ScoreServerAnswers.h"
#include "scores/RoundLimits.h"
#include "scores/RoundRecordJson.h"

using engine::Format;
using engine::Log;

namespace {

// A steady clock, so setting the system time neither shortens nor stretches a retry wait.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const char* PeriodOf(LeaderboardTimeScope scope) {
    switch (scope) {
        case LeaderboardTimeScope::Today:
            return "today";
        case LeaderboardTimeScope::Week:
            return "week";
        case LeaderboardTimeScope::AllTime:
            break;
    }
    return "all";
}

}  // namespace

// Members are built in the order the header declares them: the outbox uses dataDir and files, so
// both must stay declared above it.
OnlineGameServices::OnlineGameServices(std::string server)
    : clock(SteadySeconds),
      address(std::move(server)),
      dataDir(engine::AppPaths::hasDataDir() ? engine::AppPaths::dataDir() : std::string()),
      outbox(dataDir.empty() ? std::string() : dataDir + "/" + RoundOutbox::FolderName, files) {
    Load();
}

OnlineGameServices::~OnlineGameServices() {
    files.Flush();
}

// Only meaningful with a data folder: Load and SavePlayer return before calling this when dataDir
// is empty.
std::string OnlineGameServices::PlayerPath() const {
    return dataDir + "/" + OnlinePlayer::FileName;
}

// The player's file, then the rounds that wait, read on the file worker; rounds finished meanwhile are
// numbered once both are known.
void OnlineGameServices::Load() {
    if (dataDir.empty()) {
        loaded = true;
        return;
    }
    auto read = std::make_shared<engine::RegularFile::Result>();
    // The result is shared by both callbacks, so it outlives this function; only the second one
    // touches the player.
    files.Post(
        [path = PlayerPath(), read] {
            *read = engine::RegularFile::Read(path, 4096);
            return read->ok();
        },
        [this, read](bool ok) {
            if (ok) {
                if (auto kept = OnlinePlayer::FromJson(read->text))
                    player = *kept;
                else
                    Log::Warning(
                        "[OnlineGameServices]The online player's file cannot be read: the player "
                        "registers again");
            }
            // Also true when no file was read, as server is still empty then. nextRound is kept,
            // so numbers go on rising across a change of server.
            if (player.server != address) {  // another server's player is none here
                player.id.clear();
                player.secret.clear();
                player.server = address;
            }
        });
    // Takes the higher of the two counters, because Number adds a round to the outbox before it
    // saves the player: with 5 in the file and 7 as the highest waiting round, the next is 8.
    outbox.Load([this](std::int64_t highest) {
        player.nextRound = std::max(player.nextRound, highest + 1);
        loaded = true;
        std::vector<RoundRecord> held;
        // Emptied before numbering, so that waiting() does not count a round both here and in the
        // outbox.
        held.swap(early);
        for (RoundRecord& r : held) Number(std::move(r));
    });
}

void OnlineGameServices::FlushFiles() {
    files.Flush();
    files.Poll();
}

void OnlineGameServices::InitAndSignIn() {
    signInAsked = true;  // answered in Tick, once the player's file is read
}

std::string OnlineGameServices::displayName() const {
    return player.registered() ? OnlinePlayer::NameOf(player.id)
                               : OverlayKit::Localized("leaderboard_online_guest", "Penguin");
}

void OnlineGameServices::ShowLeaderboardUI() {
    ShowLeaderboardUI("score", LeaderboardTimeScope::AllTime);
}

void OnlineGameServices::ShowLeaderboardUI(const std::string& leaderboardName) {
    ShowLeaderboardUI(leaderboardName, LeaderboardTimeScope::AllTime);
}

void OnlineGameServices::ShowLeaderboardUI(const std::string& leaderboardName,
                                           LeaderboardTimeScope timeScope) {
    if (showScreen)
        showScreen(leaderboardName, timeScope);
    else
        Log::Warning("[OnlineGameServices]ShowLeaderboardUI(). No leaderboard screen in this scene");
}

void OnlineGameServices::ReportRound(const RoundRecord& round) {
    // A round exactly at a limit still passes. A longer one is dropped before it uses up a number.
    if (round.log.size() > RoundLimits::MaxLogBytes || round.frames > RoundLimits::MaxFrames) {
        Log::Warning(
            Format("[OnlineGameServices]A round of {0} frames and {1} bytes of input is longer than the "
                   "leaderboard takes: it is not sent",
                   round.frames, round.log.size()));
        return;
    }
    if (!loaded) {
        early.push_back(round);
        return;
    }
    Number(round);
}

// Text that is not valid UTF-8 is written with replacement characters, as the strict handler would
// throw.
void OnlineGameServices::Number(RoundRecord round) {
    round.round = player.nextRound++;
    outbox.Add(round.round,
               RoundRecordJson::Write(round).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    SavePlayer();
}

void OnlineGameServices::SavePlayer() {
    if (dataDir.empty()) return;
    // Path and text are made here and moved into the job, so later changes to player cannot reach
    // the worker halfway through a write.
    files.Post([path = PlayerPath(), text = player.ToJson()] {
        std::string reason;
        const auto written = engine::AtomicFile::Replace(path, {text}, engine::AtomicFile::Durability::Synced,
                                                         reason, engine::AtomicFile::Readers::OwnerOnly);
        if (written == engine::AtomicFile::Written::No)
            Log::Error(
                Format("[OnlineGameServices]The online player cannot be kept in {0}: {1}", path, reason));
        return written != engine::AtomicFile::Written::No;
    });
}

// Reached from Tick for an asked-for sign-in or for a waiting round with no player id; only the
// first raises an event on failure.
void OnlineGameServices::Register() {
    engine::HttpClient* http = engine::HttpClient::Default();
    if (!http) {
        Log::Warning("[OnlineGameServices]No HTTP client: the online leaderboard cannot be reached");
        if (signInAsked) UserLoginFailed.Raise();
        signInAsked = false;
        // Keeps Tick from coming back here each frame while rounds wait.
        WaitBeforeNext(0);
        return;
    }
    registering = http->Post(address + "/v1/players", "{}");
}

void OnlineGameServices::OnRegistered() {
    // Moving the request out leaves registering null, which lets Tick start another one.
    auto request = std::move(registering);
    std::string why;
    auto registration = ScoreServerAnswers::OfRegistration(request->result(), why);
    const bool asked = signInAsked;
    // Cleared before the events below, so a listener that asks to sign in again is not overruled.
    signInAsked = false;
    if (!registration) {
        // One warning per outage: toldOffline is shared with OnSent and reset by the next success.
        if (!toldOffline)
            Log::Warning(Format("[OnlineGameServices]Cannot register at {0}: {1}; {2} rounds wait", address,
                                why, waiting()));
        toldOffline = true;
        WaitBeforeNext(0);
        if (asked) UserLoginFailed.Raise();
        return;
    }
    player.id = registration->id;
    player.secret = registration->secret;
    player.server = address;
    SavePlayer();
    Log::Info(Format("[OnlineGameServices]Playing on the online leaderboard at {0} as {1}", address,
                     displayName()));
    toldOffline = false;
    retryWait = FirstRetrySeconds;
    // Lets the same Tick go on to send the first waiting round.
    nextAttempt = 0;
    if (asked) UserLoginSucceeded.Raise();
}

// The round stays at the front of the outbox until OnSent has its answer, so a failed attempt
// loses nothing.
void OnlineGameServices::SendNext() {
    engine::HttpClient* http = engine::HttpClient::Default();
    const RoundOutbox::Round* round = outbox.Front();
    if (!http || !round) return;
    sending = http->Post(address + "/v1/rounds", "{\"player\":\"" + player.id + "\",\"secret\":\"" +
                                                     player.secret + "\",\"round\":" + round->json + "}");
}

void OnlineGameServices::OnSent() {
    auto request = std::move(sending);
    const RoundOutbox::Round* round = outbox.Front();
    // Copied now, because the outbox changes below before the number is logged.
    const std::int64_t number = round ? round->number : 0;
    const ScoreServerAnswers::Verdict v = ScoreServerAnswers::OfRound(request->result());
    using Kind = ScoreServerAnswers::Verdict::Kind;
    switch (v.kind) {
        case Kind::Kept:
            ++kept;
            outbox.Sent();
            Log::Info(
                Format("[OnlineGameServices]Round {0} is on the leaderboard ({1}): {2}, today's place {3}",
                       number, v.reason, v.score, v.rankToday));
            toldOffline = false;
            retryWait = FirstRetrySeconds;
            nextAttempt = 0;
            break;
        // No wait is set: the refusal concerns this round alone, and the next may go in the same
        // Tick.
        case Kind::Refused:
            ++refused;
            outbox.Refused();
            Log::Warning(
                Format("[OnlineGameServices]Round {0} was refused by the leaderboard ({1}): {2}; it is kept "
                       "aside as {3}",
                       number, v.reason, v.detail,
                       outbox.folder().empty() ? "nothing" : outbox.FileOf(number, "refused-")));
            break;
        // The round stays in the outbox and goes out under the new id. Since OnRegistered clears
        // the wait, the one set here is what paces a server that keeps rejecting fresh players.
        case Kind::SignInAgain:
            Log::Warning(
                Format("[OnlineGameServices]The leaderboard at {0} does not know this player ({1}): the "
                       "player registers again",
                       address, v.reason));
            player.id.clear();
            player.secret.clear();
            SavePlayer();
            WaitBeforeNext(0);
            break;
        case Kind::Later:
            if (!toldOffline)
                Log::Warning(
                    Format("[OnlineGameServices]Round {0} is not on the leaderboard yet: {1}; {2} rounds "
                           "wait and are sent when it answers",
                           number, v.reason, waiting()));
            toldOffline = true;
            WaitBeforeNext(v.retryAfter);
            break;
    }
}

// Zero or less means the server named no time. Waits then run 2, 4, 8, 16, 32, 60, 60 seconds; a
// server's 7200 is cut to 3600. The own wait doubles in either case.
void OnlineGameServices::WaitBeforeNext(int serverSays) {
    const int wait = serverSays > 0 ? std::min(serverSays, 3600) : retryWait;
    retryWait = std::min(retryWait * 2, LongestRetrySeconds);
    nextAttempt = clock() + wait;
}

// The board name is ignored, as boards differ by period only. done runs before this returns when
// the page is unavailable at once, otherwise from a later Tick.
void OnlineGameServices::RequestPage(const std::string&, LeaderboardTimeScope timeScope, LeaderboardView view,
                                     int rows, std::function<void(LeaderboardPage)> done) {
    engine::HttpClient* http = engine::HttpClient::Default();
    LeaderboardPage none;
    none.state = LeaderboardPage::State::Unavailable;
    if (view == LeaderboardView::AroundMe && !player.registered()) {
        none.note =
            OverlayKit::Localized("leaderboard_not_registered", "Finish a round to find yourself here.");
        return done(none);
    }
    if (!http) return done(none);
    std::string path = address + "/v1/boards/" + PeriodOf(timeScope);
    path += view == LeaderboardView::Top ? "/top?n=" : "/around/" + player.id + "?n=";
    // Asking for 0 rows gets 1, asking for 200 gets 50.
    path += std::to_string(std::clamp(rows, 1, 50));
    pages.push_back({http->Get(path), std::move(done)});
}

void OnlineGameServices::Tick() {
    // Must come first: the load's callbacks, which set loaded, are delivered through it.
    files.Poll();
    if (!loaded) return;
    if (registering && registering->isDone()) OnRegistered();
    if (sending && sending->isDone()) OnSent();
    if (!pages.empty()) {
        // Finished requests are moved out before any callback runs, since a callback may call
        // RequestPage and grow pages, which would invalidate the iterator.
        std::vector<PageRequest> done;
        for (auto it = pages.begin(); it != pages.end();) {
            if (it->request->isDone()) {
                done.push_back(std::move(*it));
                it = pages.erase(it);
            } else {
                ++it;
            }
        }
        for (PageRequest& p : done)
            p.done(ScoreServerAnswers::OfPage(p.request->result(), player.id, displayName()));
    }
    // A sign-in the player asked for skips the retry wait. If a registration is already under way,
    // OnRegistered answers it.
    if (signInAsked && !registering) {
        if (player.registered()) {
            signInAsked = false;
            UserLoginSucceeded.Raise();
        } else {
            Register();
        }
    }
    // One request at a time keeps the rounds in order.
    if (sending || registering || !outbox.Front() || clock() < nextAttempt) return;
    if (player.registered())
        SendNext();
    else
        Register();
}
