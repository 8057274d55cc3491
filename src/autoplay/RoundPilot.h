#pragma once
#include <array>

#include "autoplay/DodgePlanner.h"
#include "autoplay/FieldSnapshot.h"
#include "round/SkillType.h"

namespace engine {
class RandomStream;
}
class BotHands;
class DropItem;
class GameView;

// The bot in a round: it watches the field every frame and turns the penguin away from the bombs coming
// down its lane and from ice that is about to go, toward the coins; it buys a shield when a bomb cannot
// be escaped any more, and now and then a skill just because. Like a player it does not see everything:
// each round it has its own share of bombs it fails to notice, so rounds end. It turns with Space, the
// gamepad's A or a tap anywhere on the field, and buys with 1 2 3, the gamepad or the skill buttons.
class RoundPilot {
  public:
    RoundPilot(GameView& view, BotHands& hands, engine::RandomStream& random)
        : view(view), hands(hands), random(random) {}

    // A round has begun: fresh timers, a fresh temperament.
    void NewRound();
    // One frame of a round in play (running, not paused, not lost): looks and perhaps acts.
    void Play(float dt);
    // Frames of this round the bot has watched in play.
    int roundFrames() const { return frames; }

  private:
    struct Seen {
        const DropItem* item = nullptr;
        bool noticed = true;
    };
    void Look(float dt);
    void WatchTiles();
    bool Noticed(const DropItem* item, bool bomb);
    bool Turn();
    bool Buy(SkillType skill);
    bool CanBuy(SkillType skill) const;
    void SomeSkill();

    GameView& view;
    BotHands& hands;
    engine::RandomStream& random;
    DodgePlanner planner;
    FieldSnapshot field;
    int frames = 0;
    int quietFor = 0;       // frames before the next look that may act
    int turnLatency = 1;    // frames until the way chosen for the next turn takes effect
    int turnWay = 0;        // 0: Space, 1: the gamepad's A, 2: a tap on the field
    float missChance = 0;   // this round's share of bombs that go unnoticed
    int shieldSeenAt = -1;  // the frame the shield was first seen on
    std::array<int, FieldSnapshot::TileCount> warnedAt{};  // -1: not shaking
    std::array<int, FieldSnapshot::TileCount> goneAt{};    // -1: standing
    std::array<Seen, FieldSnapshot::MaxItems> seen{};
    std::array<Seen, FieldSnapshot::MaxItems> seenNext{};
    int seenCount = 0;
};
