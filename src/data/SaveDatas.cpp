/*
 * Keeps the saved state of the game in one lazily made object and moves it to and from a JSON
 * document. SaveData takes a snapshot of Instance() and either hands it to the writer in use or
 * writes it in place; both ways end in ReportSave. LoadData parses the file into a separate object
 * and copies it over only when that worked, so a bad file leaves the current values alone. The
 * balance methods change memory only, and a change lasts once SaveData is called.
 */
#include "data/SaveDatas.h"

#include "round/ConstVariables.h"

#include <climits>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/SaveFileWriter.h"
#include "data/SaveLoadJson.h"
#include "data/UtcClock.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace {

using nlohmann::json;

ferrow::SaveFileWriter* writer = nullptr;  // while a WriterInUse lives

const char* BoolText(bool value) {
    return value ? "true" : "false";
}

// A member present in the document but not taken (wrong type, out of range) is named in `refused`.
void ReadBool(const json& doc, const char* name, bool& field, std::vector<std::string>& refused) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    if (it->is_boolean())
        field = it->get<bool>();
    else
        refused.emplace_back(name);
}

// Takes a whole number only if TInt can hold it. 3000000000 for a 32-bit member is refused rather
// than cut down, and so is 50.0, which the parser types as a float; the field then keeps its
// value.
template <class TInt>
void ReadInt(const json& doc, const char* name, TInt& field, std::vector<std::string>& refused) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    // Asked first because is_number_integer is also true for unsigned numbers, and one above the
    // signed 64-bit range would come out wrong through the branch below.
    if (it->is_number_unsigned()) {
        auto value = it->get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<TInt>::max())) {
            field = static_cast<TInt>(value);
            return;
        }
    } else if (it->is_number_integer()) {
        auto value = it->get<std::int64_t>();
        if (value >= std::numeric_limits<TInt>::min() && value <= std::numeric_limits<TInt>::max()) {
            field = static_cast<TInt>(value);
            return;
        }
    }
    refused.emplace_back(name);
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

// The reference stays good until ResetInstanceForTests destroys the object, so it should not be
// kept across that call.
SaveDatas& SaveDatas::Instance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<SaveDatas>();
    return *slot;
}

void SaveDatas::ResetInstanceForTests() {
    instanceSlot().reset();
}

// A local static is made on first use, so Instance() works even when called while other globals
// are being set up.
std::unique_ptr<SaveDatas>& SaveDatas::instanceSlot() {
    static std::unique_ptr<SaveDatas> slot;
    return slot;
}

// The event comes last so that its listeners find all the new values in place. The refused list
// and isLoaded are not copied.
void SaveDatas::SetNewValues(const SaveDatas& other) {
    isSoundOn = other.isSoundOn;
    isTutorialOn = other.isTutorialOn;
    bestScore = other.bestScore;
    gameItemCount = other.gameItemCount;
    lastWatchADTime = other.lastWatchADTime;
    isAbsoluteReportScoreToLeaderboard = other.isAbsoluteReportScoreToLeaderboard;
    ChangeSoundOptionEvt.Raise();
}

// Three outcomes: a readable file is applied, a file that is there but gives no document is moved
// aside, and a missing file (a first launch) leaves the defaults with nothing to move.
bool SaveDatas::LoadData() {
    if (writer) writer->Flush();  // the file as last saved
    const std::string& folder = ferrow::SaveLoadJson::DataPath();
    const std::string name(ConstVariables::SaveDataFileName);
    std::optional<SaveDatas> loaded;
    bool result = ferrow::SaveLoadJson::LoadJsonFile(folder, name, loaded);
    if (result) {
        if (!loaded->refused.empty()) {
            // What was refused is lost at the next save unless the file is kept as it is now.
            std::string kept = ferrow::SaveLoadJson::KeepCopy(folder, name, "refused");
            engine::Log::Warning("[SaveDatas]LoadData(). " + Joined(loaded->refused) +
                                 " of the save file could not be read (wrong type or out of range) and start"
                                 " from the defaults" +
                                 (kept.empty() ? std::string() : "; the file is kept as " + kept));
        }
        SetNewValues(*loaded);
    } else if (!folder.empty() && ferrow::SaveLoadJson::Exists(folder, name)) {
        // The fresh file written next must not destroy a balance that could still be recovered.
        ferrow::SaveLoadJson::SetAside(folder, name);
    }
    // Set after a failed load too: it tells that loading was tried, not that a file was found.
    isLoaded = true;
    return result;
}

// Only the pointer is kept, so the writer has to outlive this object. There is one slot: a second
// WriterInUse would replace the first, and the end of either empties it.
SaveDatas::WriterInUse::WriterInUse(ferrow::SaveFileWriter& w) {
    writer = &w;
}

SaveDatas::WriterInUse::~WriterInUse() {
    // The wait comes before the pointer is cleared: from then on SaveData writes in place, and an
    // older text still in the queue could otherwise land on top of a newer one.
    if (writer) writer->Flush();
    writer = nullptr;
}

// Saves Instance(), whichever object it is called on.
bool SaveDatas::SaveData() {
    const SaveDatas& data = Instance();
    const std::string& folder = ferrow::SaveLoadJson::DataPath();
    const std::string name(ConstVariables::SaveDataFileName);
    // Copied now because the writer reports later, when the members may already have changed.
    const Written written{data.gameItemCount, data.bestScore, data.isSoundOn, data.isTutorialOn};
    // Without a data folder nothing is written anywhere, and SaveLoadJson says so at once.
    if (writer && !folder.empty()) {
        writer->Write(folder, name, data.ToJson(),
                      [written](bool ok) { Instance().ReportSave(written, ok); });
        return true;
    }
    const bool ok = ferrow::SaveLoadJson::CreateJsonFile(folder, name, data.ToJson());
    Instance().ReportSave(written, ok);
    return ok;
}

void SaveDatas::ReportSave(const Written& written, bool ok) {
    if (engine::Trace::enabled())
        engine::Trace::Line("SaveDatas.SaveData")
            .Field("ok", ok)
            .Field("coins", written.coins)
            .Field("best", written.best)
            .Field("sound", written.sound)
            .Field("tutorial", written.tutorial);
    SaveResultEvt.Raise(ok);
}

// Only whole elapsed seconds count, so the rest is rounded up: if the delay were 60, 12.7 seconds
// elapsed would leave 60 - 12 = 48. A last time of 0 lies so far back that nothing remains. A last
// time 100 seconds in the future makes elapsed negative and gives 160.
int SaveDatas::GetRemainingSecondsShowAD() const {
    const std::int64_t last = UtcClock::IsRepresentable(lastWatchADTime) ? lastWatchADTime : 0;
    double elapsed =
        static_cast<double>(UtcClock::NowTicks() - last) / static_cast<double>(UtcClock::TicksPerSecond);
    // Capping the elapsed time at the delay keeps the result from going below 0.
    if (elapsed > ConstVariables::RewardWatchADDelayTime) elapsed = ConstVariables::RewardWatchADDelayTime;
    // A clock set far back cannot give more than the largest count.
    double remaining = ConstVariables::RewardWatchADDelayTime - std::trunc(elapsed);
    return remaining >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(remaining);
}

void SaveDatas::SetNewLastWatchADTime() {
    lastWatchADTime = UtcClock::NowTicks();
}

// An equal score is no new record. True means only that the value in memory changed.
bool SaveDatas::AddNewRecord(int totalScore) {
    if (bestScore >= totalScore) return false;
    bestScore = totalScore;
    return true;
}

void SaveDatas::AddItemCount() {
    AddItems(RewardItemCount);
}

void SaveDatas::AddItems(int count) {
    if (count <= 0) return;
    constexpr int limit = std::numeric_limits<std::int32_t>::max();
    // Compares with limit - count so that the sum is never formed when it would overflow: at
    // 2147483600 plus 50, the bound is 2147483597, so the balance becomes 2147483647. The check
    // for a positive count keeps the subtraction itself in range.
    gameItemCount = gameItemCount < limit - count ? gameItemCount + count : limit;
}

// Spending more than there is empties the balance without telling the caller: 30 less 50 leaves 0.
// Callers that need the full price have to check GetItemCount first.
void SaveDatas::UseItem(int count) {
    if (gameItemCount < 1) return;
    // In 64 bits, so a negative count cannot overflow the balance.
    std::int64_t left = static_cast<std::int64_t>(gameItemCount) - count;
    if (left < 0) left = 0;
    if (left > std::numeric_limits<std::int32_t>::max()) left = std::numeric_limits<std::int32_t>::max();
    gameItemCount = static_cast<std::int32_t>(left);
}

// Built by hand, which works without escaping because the values are only booleans and integers.
// The names have to match those in FromJson, or a member would fall back to its default at the
// next load.
std::string SaveDatas::ToJson() const {
    std::string out;
    out.reserve(200);
    out += "{\"isSoundOn\":";
    out += BoolText(isSoundOn);
    out += ",\"isTutorialOn\":";
    out += BoolText(isTutorialOn);
    out += ",\"bestScore\":" + std::to_string(bestScore);
    out += ",\"gameItemCount\":" + std::to_string(gameItemCount);
    out += ",\"lastWatchADTime\":" + std::to_string(lastWatchADTime);
    out += ",\"gameClearCountForAD\":" + std::to_string(gameClearCountForAD);
    out += ",\"isAbsoluteReportScoreToLeaderboard\":";
    out += BoolText(isAbsoluteReportScoreToLeaderboard);
    out += '}';
    return out;
}

std::optional<SaveDatas> SaveDatas::FromJson(std::string_view text) {
    // The reader stops at a NUL as if the text ended there; JSON never holds one, so a document
    // followed by a NUL and anything else is no document.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a text that does not parse gives a discarded value, which is no object
    // either.
    if (!doc.is_object()) return std::nullopt;
    std::optional<SaveDatas> data(std::in_place);
    std::vector<std::string>& refused = data->refused;
    ReadBool(doc, "isSoundOn", data->isSoundOn, refused);
    ReadBool(doc, "isTutorialOn", data->isTutorialOn, refused);
    ReadInt(doc, "bestScore", data->bestScore, refused);
    ReadInt(doc, "gameItemCount", data->gameItemCount, refused);
    ReadInt(doc, "lastWatchADTime", data->lastWatchADTime, refused);
    // Such a number fits 64 bits but names no date. Listing it as refused makes LoadData keep a
    // copy of the file.
    if (!UtcClock::IsRepresentable(data->lastWatchADTime)) {
        data->lastWatchADTime = 0;
        refused.emplace_back("lastWatchADTime");
    }
    // SetNewValues leaves this counter out, but a bad value here still puts it on the refused
    // list.
    ReadInt(doc, "gameClearCountForAD", data->gameClearCountForAD, refused);
    ReadBool(doc, "isAbsoluteReportScoreToLeaderboard", data->isAbsoluteReportScoreToLeaderboard, refused);
    return data;
}
