#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Vector3.h"
#include "round/BoardDefinitions.h"
#include "round/SkillType.h"

namespace engine {
class GameObject;
}
namespace ferrow {
class ObjectPool;
}
class Tiles;
class ItemDrops;
class Penguin;
class ShowAddScoreEffect;
class DropItem;

// The playfield of one round: places and drives the floor row, the falling items, the penguin, the
// effect pools and the floating score, and turns what happens on the field into its events.
//
// Its work falls into four seams, one source file each: setting a round up and choosing the next item
// (Board.cpp), the penguin's run and fall (BoardMovement.cpp), the item and tile schedules
// (BoardSchedules.cpp), and contacts, the fish effect, skills and effect animations (BoardContacts.cpp).
class Board : public engine::Behaviour, public BoardDefinitions {
  public:
    using ActionCallback = std::function<void()>;
    using BombCallback = std::function<void(bool isDamaged)>;
    using CoinCallback = std::function<void(int score)>;
    using DestroyCallback = std::function<void(bool isHitPenguin)>;
    using EndSkillCallback = std::function<void(SkillType skillType)>;

    // Fixed tables.
    const std::array<bool, 5> coinCustom{true, true, true, true, false};
    const std::array<engine::Color, 5> coinColors{
        engine::Color{1, 1, 1, 1}, engine::Color{0.23921569f, 0.93333334f, 0.18431373f, 1},
        engine::Color{0.99215686f, 0.41960785f, 0.1254902f, 1},
        engine::Color{0.8901961f, 0.09803922f, 0.99607843f, 1}, engine::Color{1, 1, 1, 1}};
    const std::array<int, 5> coinScores{25, 50, 100, 200, 500};
    static constexpr int GoldCoinKind = 4;  // the 500 coin, drawn with the plain picture
    // The coin mix: row r is used at grade r + 1, column k is the weight in percent of coin kind k.
    const std::array<std::array<int, 5>, 10> coinRatioWithDifficulty{{{50, 46, 3, 0, 1},
                                                                      {40, 41, 11, 6, 2},
                                                                      {30, 36, 22, 9, 3},
                                                                      {20, 31, 33, 12, 4},
                                                                      {10, 26, 44, 15, 5},
                                                                      {0, 21, 55, 18, 6},
                                                                      {0, 16, 56, 21, 7},
                                                                      {0, 11, 57, 24, 8},
                                                                      {0, 6, 58, 27, 9},
                                                                      {0, 1, 59, 30, 10}}};

    // Wired in the scene.
    Tiles* tiles = nullptr;
    ItemDrops* itemDrops = nullptr;
    Penguin* penguin = nullptr;
    ferrow::ObjectPool* bombEffectPool = nullptr;
    ferrow::ObjectPool* getItemEffectPool = nullptr;
    ShowAddScoreEffect* showAddScoreEffect = nullptr;

    // Round state.
    int currentTileIdx = 0;
    int currentDropItemIdx = 0;
    engine::Bounds boardBounds;
    engine::Vector3 ltPosition;
    engine::Vector3 rbPosition;
    engine::Vector3 tilePosition;
    int currentPenguinMoveDir = 1;
    float currentPenguinMoveSpeed = 3;
    bool isFallingPenguin = false;
    bool isGameOver = false;
    bool isPause = false;
    bool isActiveFishEffect = false;
    int coinCountForBomb = 0;
    int coinCountForRainbowCoin = 0;
    int coinCountForFish = 0;
    int currentDifficulty = 1;
    float currentMoveSpeedRate = 1;
    float currentDropItemSpeedRate = 1;
    bool isCurrentBombDamageEffect = true;
    std::vector<engine::GameObject*> currentPlayBombEffect;
    std::vector<engine::GameObject*> currentPlayGetItemEffect;

    engine::Event<> GameOverEvt;
    engine::Event<bool> HitBombEvt;
    engine::Event<int> HitCoinEvt;
    engine::Event<> HitRainbowCoinEvt;
    engine::Event<> HitFishEvt;
    engine::Event<bool> DestroyBombEvt;
    engine::Event<bool> DestroyCoinEvt;
    engine::Event<bool> DestroyRainbowCoinEvt;
    engine::Event<bool> DestroyFishEvt;
    engine::Event<> DodgeBombEvt;
    engine::Event<> DodgeCoinEvt;
    engine::Event<> DodgeRainbowCoinEvt;
    engine::Event<> DodgeFishEvt;
    engine::Event<SkillType> EndSkillEvt;
    engine::Event<> FallingPenguinEvt;

    // For the round controller.
    void PlayGame(engine::Bounds bounds, engine::Vector3 lt, engine::Vector3 rb, engine::Vector3 tilePos);
    void DestroyGame();
    void Pause();
    void Resume();
    void SetDifficulty(int difficulty);
    void MoveTurnPenguin();
    void UseSkill(SkillType skillType, float duration);
    void ChangeAllItemToGoldCoin();
    void ShowAddScore(int score);

    // For the display: seconds of unpaused play the running skill of that kind has left, and the
    // duration it was started with; both 0 while it is not running (never bought, ended, or cut short
    // when a bomb stopped the board).
    float SkillTimeLeft(SkillType skillType) const;
    float SkillDuration(SkillType skillType) const;

    // Geometry of the run (world positions).
    void SetBoardPosition(Board* board, int width);
    void SetTilesPosition();
    void SetPenguinCenterPositionWithOffset();
    engine::Vector3 GetPenguinHeightOffset() const;
    engine::Vector3 GetLeftWorldPosition() const;
    engine::Vector3 GetRightWorldPosition() const;

    // Item choice: each makes one falling item and returns it.
    DropItem* GetDropItem();
    DropItem* CreateBomb();
    DropItem* CreateCoin();
    DropItem* CreateRainbowCoin();
    DropItem* CreateGoldCoin();
    DropItem* CreateFish();

    // Skill switches.
    void SetMoveSpeedRate(float value);
    void SetDropItemSpeedRate(float value);
    void SetEnableBombDamage(bool value) { isCurrentBombDamageEffect = value; }

    // The handlers every item of the board carries.
    void HitBombCallback(DropItem* target, engine::Vector3 worldPosition);
    void DestroyBombCallback(DropItem* target, bool isHitPenguin);
    void DodgeBombCallback(DropItem* target, engine::Vector3 worldPosition);
    void HitCoinCallback(DropItem* target, engine::Vector3 worldPosition);
    void DestroyCoinCallback(DropItem* target, bool isHitPenguin);
    void DodgeCoinCallback(DropItem* target, engine::Vector3 worldPosition);
    void HitRainbowCoinCallback(DropItem* target, engine::Vector3 worldPosition);
    void DestroyRainbowCoinCallback(DropItem* target, bool isHitPenguin);
    void DodgeRainbowCoinCallback(DropItem* target, engine::Vector3 worldPosition);
    void HitFishCallback(DropItem* target, engine::Vector3 worldPosition);
    void DestroyFishCallback(DropItem* target, bool isHitPenguin);
    void DodgeFishCallback(DropItem* target, engine::Vector3 worldPosition);

    // Routines.
    engine::Routine MovePenguin();
    engine::Routine FallPenguin(float time);
    engine::Routine ProcTileDrop();
    engine::Routine ProcItemDrop();
    engine::Routine PlayBombEffectAnimation(engine::Vector3 worldPosition, bool isDamage);
    engine::Routine PlayGetItemEffectAnimation(engine::Vector3 worldPosition);
    engine::Routine StartFishEffect();
    engine::Routine SkillProc(SkillType skillType, float duration);

    // Effects that may play at once, as the round is built for: their lists and routine frames are made
    // for that many ahead.
    static constexpr int PickUpsAtOnce = 32;
    static constexpr int ExplosionsAtOnce = 16;

  protected:
    void Awake() override;

  private:
    void ReserveEffectFrames();
    int ChooseLane(int aimedPercent) const;
    engine::Vector3 DropPosition(int lane) const;
    // A coin of that kind at the position, tinted when its kind is, carrying the coin handlers.
    DropItem* DropCoin(engine::Vector3 position, int kind, bool isAddList);
    DropItem* DropCoinInLane(int lane, int kind);
    engine::Routine PlayEffect(ferrow::ObjectPool* pool, std::vector<engine::GameObject*>& playing,
                               engine::Vector3 worldPosition);
    void ReturnEffects(ferrow::ObjectPool* pool, std::vector<engine::GameObject*>& playing);
    bool IsRunning() const { return !isPause; }
    // The skill's running wait, read by SkillTimeLeft. The seconds live in the routine's frame, so they
    // are read only while the routine runs (its frame exists exactly as long).
    struct RunningSkill {
        engine::RoutineHandle routine;
        const float* secondsLeft = nullptr;
        float duration = 0;
    };
    const RunningSkill* Running(SkillType skillType) const;
    std::array<RunningSkill, static_cast<size_t>(SkillType::Max)> runningSkills{};
    void Emit(engine::Event<>& evt, const char* name);
    void Emit(engine::Event<bool>& evt, const char* name, const char* field, bool value);
};
