/*
 * Draws a skill's remaining time as a ring of segments, computed anew from the board at each draw.
 * fillAmount turns the time into a share from 0 to 1, and AddDraws turns that share into a number
 * of lit segments placed around the box's centre. The groove is added first so that the segments
 * lie over it.
 */
#include "screens/SkillTimeRing.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "round/Board.h"

float SkillTimeRing::fillAmount() const {
    if (!board) return 0;
    const float duration = board->SkillDuration(skillType);
    // Also keeps the division below from dividing by zero. With 3 of 12 seconds left the result is
    // 0.25.
    if (duration <= 0) return 0;
    return std::clamp(board->SkillTimeLeft(skillType) / duration, 0.0f, 1.0f);
}

void SkillTimeRing::AddDraws(engine::DrawList& list, int layer) {
    const float fill = fillAmount();
    if (fill <= 0 || !rectTransform()) return;
    engine::DrawCommand box = BoxCommand(layer);
    if (box.color.a <= 0) return;

    // The ring's centre: the middle of the box, wherever its pivot is and however it is turned.
    const float turn = box.rotation * 3.14159265f / 180.0f;
    // The offset from pivot to centre, before turning: a 100 by 100 box with its pivot at 0, 0
    // gives 50, 50. Turned by 90 degrees it becomes -50, 50.
    const float dx = (0.5f - box.pivot.x) * box.size.x, dy = (0.5f - box.pivot.y) * box.size.y;
    const engine::Vector3 centre =
        box.position + engine::Vector3{dx * std::cos(turn) - dy * std::sin(turn),
                                       dx * std::sin(turn) + dy * std::cos(turn), 0};

    if (grooveSprite) {
        engine::DrawCommand groove = box;
        groove.kind = engine::DrawCommand::Kind::Sprite;
        groove.sprite = grooveSprite;
        groove.position = centre;
        groove.pivot = {0.5f, 0.5f};
        // White leaves the sprite's colours unchanged; only the box's alpha is taken over, so both
        // parts fade together.
        groove.color = engine::Color{1, 1, 1, box.color.a};
        list.Add(groove);
    }
    // The width is the divisor of the scale below.
    if (!segmentSprite || rectTransform()->rect().width <= 0) return;

    // Segments are drawn in the box's scale: reference pixels to world units as the box has them.
    const float unit = box.size.x / rectTransform()->rect().width;
    engine::DrawCommand segment = box;
    segment.kind = engine::DrawCommand::Kind::Sprite;
    segment.sprite = segmentSprite;
    segment.position = centre;
    segment.size = {SegmentSize.x * unit, SegmentSize.y * unit};
    segment.pivot = SegmentPivot;
    // A fill of 0.33 gives 6.6: segments 0 to 5 are fully lit, segment 6 has 0.6 of the alpha, and
    // the rest are not drawn.
    const float lit = fill * SegmentCount;
    for (int i = 0; i < SegmentCount && i < lit; ++i) {
        // Each step is 18 degrees, so segment 5 sits a quarter turn clockwise from the top.
        segment.rotation = box.rotation - 360.0f * static_cast<float>(i) / SegmentCount;  // clockwise
        segment.color = box.color;
        segment.color.a *= std::min(1.0f, lit - static_cast<float>(i));
        list.Add(segment);
    }
}
