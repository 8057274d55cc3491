// What the board makes of contacts on the field, the fish effect, the skills, the two effect
// animations and the floating score.
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "round/Board.h"
#include "round/DropItem_Coin.h"
#include "round/ItemDrops.h"
#include "round/Penguin.h"
#include "round/ShowAddScoreEffect.h"
#include "util/ObjectPool.h"
#include "util/WaitForSecondsAndCondition.h"

using engine::Trace;
using engine::Vector3;

namespace {
// PlayEffect keeps an effect object out of its pool for this long. EffectAnimation's default
// duration is also 2, so its frames run out about when the object goes back; a longer animation
// would be cut off.
constexpr float EffectTime = 2.0f;
constexpr float FishEffectTime = 3.0f;
}  // namespace

// Traces before raising, so the log line comes ahead of whatever the listeners trace in response.
void Board::Emit(engine::Event<>& evt, const char* name) {
    if (Trace::enabled()) (void)Trace::Line(name);
    evt.Raise();
}

void Board::Emit(engine::Event<bool>& evt, const char* name, const char* field, bool value) {
    if (Trace::enabled()) Trace::Line(name).Field(field, value);
    evt.Raise(value);
}

void Board::HitBombCallback(DropItem*, Vector3 worldPosition) {
    // Without a shield the board freezes at once: movement, schedules, skills and effects all end.
    if (isCurrentBombDamageEffect) StopAllRoutines();
    Emit(HitBombEvt, "Board.HitBombEvt", "isDamaged", isCurrentBombDamageEffect);
    // Must come after StopAllRoutines, which would otherwise end this routine too. The damage flag
    // is copied in, so a shield that changes while the effect plays cannot alter the outcome of
    // this hit.
    StartRoutine(PlayBombEffectAnimation(worldPosition, isCurrentBombDamageEffect));
}

// On a penguin contact DropItem calls its destroy callback before its hit callback, so with these
// handlers in those slots listeners get DestroyBombEvt first and HitBombEvt second.
void Board::DestroyBombCallback(DropItem*, bool isHitPenguin) {
    Emit(DestroyBombEvt, "Board.DestroyBombEvt", "isHitPenguin", isHitPenguin);
}

void Board::DodgeBombCallback(DropItem*, Vector3) {
    Emit(DodgeBombEvt, "Board.DodgeBombEvt");
}

void Board::HitCoinCallback(DropItem* target, Vector3 worldPosition) {
    // The cast is unchecked, so this handler may only be given to DropItem_Coin items. DropItem
    // returns the item to its pool after the callback, so the score still belongs to this contact.
    const int score = static_cast<DropItem_Coin*>(target)->score();
    if (Trace::enabled()) Trace::Line("Board.HitCoinEvt").Field("score", score);
    HitCoinEvt.Raise(score);
    StartRoutine(PlayGetItemEffectAnimation(worldPosition));
}

void Board::DestroyCoinCallback(DropItem*, bool isHitPenguin) {
    Emit(DestroyCoinEvt, "Board.DestroyCoinEvt", "isHitPenguin", isHitPenguin);
}

void Board::DodgeCoinCallback(DropItem*, Vector3) {
    Emit(DodgeCoinEvt, "Board.DodgeCoinEvt");
}

void Board::HitRainbowCoinCallback(DropItem*, Vector3 worldPosition) {
    Emit(HitRainbowCoinEvt, "Board.HitRainbowCoinEvt");
    StartRoutine(PlayGetItemEffectAnimation(worldPosition));
}

void Board::DestroyRainbowCoinCallback(DropItem*, bool isHitPenguin) {
    Emit(DestroyRainbowCoinEvt, "Board.DestroyRainbowCoinEvt", "isHitPenguin", isHitPenguin);
}

void Board::DodgeRainbowCoinCallback(DropItem*, Vector3) {
    Emit(DodgeRainbowCoinEvt, "Board.DodgeRainbowCoinEvt");
}

void Board::HitFishCallback(DropItem*, Vector3 worldPosition) {
    Emit(HitFishEvt, "Board.HitFishEvt");
    StartRoutine(PlayGetItemEffectAnimation(worldPosition));
}

void Board::DestroyFishCallback(DropItem*, bool isHitPenguin) {
    Emit(DestroyFishEvt, "Board.DestroyFishEvt", "isHitPenguin", isHitPenguin);
}

void Board::DodgeFishCallback(DropItem*, Vector3) {
    Emit(DodgeFishEvt, "Board.DodgeFishEvt");
}

// Shared by both effect animations. `playing` is a reference held across the wait, so it must
// outlive the routine, as the board's own lists do. With a null pool or nothing to pop, the
// routine ends at once, and a caller awaiting it goes on without the two-second delay.
engine::Routine Board::PlayEffect(ferrow::ObjectPool* pool, std::vector<engine::GameObject*>& playing,
                                  Vector3 worldPosition) {
    engine::GameObject* effect = pool ? pool->Pop() : nullptr;
    if (!effect) co_return;
    // Activation triggers EffectAnimation::OnEnable, which rewinds a reused effect to its first
    // frame.
    effect->SetActive(true);
    effect->transform()->SetParent(transform(), true);
    // Set after parenting, so a local scale of one makes the effect follow the board's scale.
    effect->transform()->SetLocalScale(Vector3::one());
    effect->transform()->SetPosition(worldPosition);
    playing.push_back(effect);
    co_await WaitForSecondsAndCondition(EffectTime, [this] { return IsRunning(); });
    // Leaves the list before going back to the pool, so the list does not hold an effect that the
    // pool may hand out again.
    playing.erase(std::remove(playing.begin(), playing.end(), effect), playing.end());
    pool->Push(effect);
}

// For a damaging hit the flag and the penguin's death come at once, while GameOverEvt waits until
// the explosion has played. A shielded hit only shows the explosion.
engine::Routine Board::PlayBombEffectAnimation(Vector3 worldPosition, bool isDamage) {
    if (isDamage) {
        isGameOver = true;
        penguin->Die();  // from now on items pass through it
    }
    co_await StartRoutine(PlayEffect(bombEffectPool, currentPlayBombEffect, worldPosition));
    if (isDamage) Emit(GameOverEvt, "Board.GameOverEvt");
}

engine::Routine Board::PlayGetItemEffectAnimation(Vector3 worldPosition) {
    co_await StartRoutine(PlayEffect(getItemEffectPool, currentPlayGetItemEffect, worldPosition));
}

// Replaces whatever is not already a gold coin, including coins of another score, then starts the
// timer that clears isActiveFishEffect.
void Board::ChangeAllItemToGoldCoin() {
    isActiveFishEffect = true;
    int replaced = 0;
    const int gold = coinScores[GoldCoinKind];
    itemDrops->ChangeAllItemToNewItem(
        [gold](DropItem* item) {
            auto* coin = dynamic_cast<DropItem_Coin*>(item);
            // Gold is recognised by score alone: a coin whose score equals
            // coinScores[GoldCoinKind] stays, whatever its colour.
            return !(coin && coin->score() == gold);
        },
        [this, &replaced](DropItem* item) {
            ++replaced;
            // The manager adds the replacements to its live set itself, once it has gone through it.
            DropItem* coin = DropCoin(item->transform()->position(), GoldCoinKind, false);
            // Init sets currentSpeed to 0, so the old item's value is carried over to let the coin
            // continue from it.
            if (coin) coin->currentSpeed = item->currentSpeed;
            return coin;
        });
    if (Trace::enabled()) Trace::Line("Board.ChangeAllItemToGoldCoin").Field("replaced", replaced);
    StartRoutine(StartFishEffect());
}

engine::Routine Board::StartFishEffect() {
    co_await WaitForSecondsAndCondition(FishEffectTime, [this] { return IsRunning(); });
    isActiveFishEffect = false;
}

// SkillProc runs up to its wait inside StartRoutine and fills the slot with an empty handle. The
// real handle exists only afterwards, so it is added here; until then Running reports the skill as
// inactive.
void Board::UseSkill(SkillType skillType, float duration) {
    engine::RoutineHandle routine = StartRoutine(SkillProc(skillType, duration));
    const auto i = static_cast<size_t>(skillType);
    if (i < runningSkills.size() && routine.valid()) runningSkills[i].routine = routine;
}

const Board::RunningSkill* Board::Running(SkillType skillType) const {
    const auto i = static_cast<size_t>(skillType);
    if (i >= runningSkills.size()) return nullptr;
    const RunningSkill& skill = runningSkills[i];
    // secondsLeft points into SkillProc's own frame, so it may be read only while that routine
    // runs. The handle is therefore tested before anyone dereferences the pointer.
    return skill.secondsLeft && skill.routine.IsRunning() ? &skill : nullptr;
}

float Board::SkillTimeLeft(SkillType skillType) const {
    const RunningSkill* skill = Running(skillType);
    return skill ? *skill->secondsLeft : 0;
}

float Board::SkillDuration(SkillType skillType) const {
    const RunningSkill* skill = Running(skillType);
    return skill ? skill->duration : 0;
}

void Board::SetMoveSpeedRate(float value) {
    currentMoveSpeedRate = value;
}

// The rate goes to the item manager as well as the board; FeatherWings shows its wings while the
// manager's rate is below 1.
void Board::SetDropItemSpeedRate(float value) {
    currentDropItemSpeedRate = value;
    itemDrops->SetSpeedRate(value);
}

// Applies the skill, waits out its duration, then undoes it and raises EndSkillEvt. An unknown
// type only logs an error: the penguin effect, the wait and the event still follow. If the routine
// is stopped during the wait, the second half does not run.
engine::Routine Board::SkillProc(SkillType skillType, float duration) {
    switch (skillType) {
        case SkillType::Speed:
            SetMoveSpeedRate(2);
            break;
        case SkillType::Feather:
            SetDropItemSpeedRate(0.5f);
            break;
        case SkillType::Shield:
            SetEnableBombDamage(false);
            break;
        default:
            engine::Log::Error(
                engine::Format("[Board]SkillProc not implement. {0}", SkillTypeName(skillType)));
    }
    penguin->SetActiveSkillEffect(skillType, true);
    // A named local rather than a temporary, because runningSkills keeps a pointer to its seconds
    // for SkillTimeLeft.
    WaitForSecondsAndCondition wait(duration, [this] { return IsRunning(); });
    if (const auto i = static_cast<size_t>(skillType); i < runningSkills.size())
        runningSkills[i] = {{}, &wait.seconds, duration};  // UseSkill adds the routine once it is started
    co_await wait;
    // Puts back the fixed normal values, not those found at the start.
    switch (skillType) {
        case SkillType::Speed:
            SetMoveSpeedRate(1);
            break;
        case SkillType::Feather:
            SetDropItemSpeedRate(1);
            break;
        case SkillType::Shield:
            SetEnableBombDamage(true);
            break;
        default:
            engine::Log::Error(
                engine::Format("[Board]SkillProc not implement. {0}", SkillTypeName(skillType)));
    }
    penguin->SetActiveSkillEffect(skillType, false);
    if (Trace::enabled()) Trace::Line("Board.EndSkillEvt").Field("skill", SkillTypeName(skillType));
    EndSkillEvt.Raise(skillType);
}

void Board::ShowAddScore(int score) {
    // Half the penguin's scaled height above its position: a PixelSize.y of 100 at scale 0.5 would
    // give an offset of 25.
    Vector3 position = penguin->transform()->position() +
                       Vector3{0, Penguin::PixelSize.y * transform()->localScale().y * 0.5f, 0};
    showAddScoreEffect->ShowAddScore(position, score);
}
