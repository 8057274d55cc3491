#pragma once
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "round/SkillType.h"

class Board;

// The ring around a skill button while its skill runs: a dark groove and, over it, lit segments from
// the top clockwise that go out one after another as the skill's time runs down (the last one fading
// out), so the player sees how long Speed, Feather or Shield still lasts. It keeps no time of its own: it
// reads the board's, which stands still whenever the round is paused, and draws nothing while the skill
// is not running. Its rectangle is the groove's box, centred on the button's face.
class SkillTimeRing : public engine::ui::Graphic {
  public:
    static constexpr int SegmentCount = 20;
    // One segment's picture, drawn upright at the top of the ring: its box in reference pixels, and
    // where in that box (as a pivot) the ring's centre lies, so turning it about the pivot walks it round.
    static constexpr engine::Vector2 SegmentSize{26, 20};
    static constexpr engine::Vector2 SegmentPivot{0.5f, -74.0f / 20.0f};

    // Wired in the scene; without a board the ring never shows.
    const Board* board = nullptr;
    SkillType skillType = SkillType::Speed;
    const engine::Sprite* grooveSprite = nullptr;
    const engine::Sprite* segmentSprite = nullptr;

    // The share of the running skill's time still left: 1 when bought, down to 0; 0 when not running.
    float fillAmount() const;

    // The groove in its own colours, then the lit segments in the ring's colour.
    void AddDraws(engine::DrawList& list, int layer) override;
};
