#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace ferrow {
class SaveFileWriter;
}

// Everything the game keeps between launches, in one process-wide object that the screens read and
// change directly. It is written to "savedata.json" in the data folder at the game's save points and
// read back once at start-up.
class SaveDatas {
  public:
    using ActionCallback = std::function<void()>;

    // The reward of one rewarded advertisement.
    static constexpr int RewardItemCount = 50;

    // Raised when the sound option is to be applied (after loading, and when the option popup asks).
    engine::Event<> ChangeSoundOptionEvt;
    // Raised with the outcome of each save's write: at once when the file is written in place, on the
    // main thread a frame or so later when the writer in use wrote it.
    engine::Event<bool> SaveResultEvt;
    bool isSoundOn = true;
    bool isTutorialOn = true;
    std::int32_t bestScore = 0;
    std::int32_t gameItemCount = 50;
    // When the last rewarded advertisement ended, in UTC ticks (see UtcClock); 0 means never.
    std::int64_t lastWatchADTime = 0;
    // Rounds ended since the last completed interstitial advertisement (written, never read back).
    std::int32_t gameClearCountForAD = 0;
    // While true, the next game over reports the best score to the leaderboard.
    bool isAbsoluteReportScoreToLeaderboard = true;

    static SaveDatas& Instance();
    // Tests only: forgets the instance, so the next Instance() starts from the defaults.
    static void ResetInstanceForTests();

    bool IsLoaded() const { return isLoaded; }

    // Copies the persisted values but the interstitial counter, then raises ChangeSoundOptionEvt.
    void SetNewValues(const SaveDatas& other);
    // Reads the save file into this object; true if a file was read and applied.
    bool LoadData();
    // Writes the save file from Instance(). True when the file was written, or handed over to the writer
    // in use; false when it could not be written (no data folder, a write that failed). The write's
    // own outcome is what SaveResultEvt and the trace line "SaveDatas.SaveData" report, from the writer
    // when one is in use.
    bool SaveData();

    // While one lives, SaveData hands the document to `writer`, which writes it on a thread of its own
    // (a window's game: a frame that saves never waits on the disk); as it ends, it waits for the writes
    // and SaveData writes the file itself again.
    class WriterInUse {
      public:
        explicit WriterInUse(ferrow::SaveFileWriter& writer);
        ~WriterInUse();
        WriterInUse(const WriterInUse&) = delete;
        WriterInUse& operator=(const WriterInUse&) = delete;
    };

    int GetRemainingSecondsShowAD() const;
    void SetNewLastWatchADTime();
    void AddClearGameCountForAD() { ++gameClearCountForAD; }
    void ClearGameClearCountForAD() { gameClearCountForAD = 0; }
    bool AddNewRecord(int totalScore);
    void ChangeSoundOption() { ChangeSoundOptionEvt.Raise(); }
    int GetItemCount() const { return gameItemCount; }
    // The reward of an advertisement; the balance stops at the largest count.
    void AddItemCount();
    // Adds `count` rainbow coins (a catch adds one); the balance stops at the largest count.
    void AddItems(int count);
    void UseItem(int count);

    // The save document: the seven persisted members in declaration order, compact.
    std::string ToJson() const;
    // Reads a save document. Members that are missing, of the wrong type or out of range keep the
    // defaults; a tick count that names no date counts as never. Empty when the text is no JSON object
    // (with nothing but white space after it).
    static std::optional<SaveDatas> FromJson(std::string_view text);
    // The members of the document read by FromJson that were there but could not be taken.
    const std::vector<std::string>& refusedMembers() const { return refused; }

  private:
    // What a save wrote, for the trace line of its outcome.
    struct Written {
        std::int32_t coins, best;
        bool sound, tutorial;
    };
    void ReportSave(const Written& written, bool ok);

    bool isLoaded = false;
    std::vector<std::string> refused;
    static std::unique_ptr<SaveDatas>& instanceSlot();
};
