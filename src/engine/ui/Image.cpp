/*
 * Turns the element's box into one draw command, either a plain rectangle or a sprite that may be
 * sliced or fitted to its proportions, and adds it after the copies made by its effects.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace engine::ui {

void Image::AddDraws(DrawList& list, int layer) {
    if (!rectTransform()) return;
    DrawCommand c = BoxCommand(layer);
    if (c.color.a <= 0 && !list.ahead()) return;  // an invisible input blocker draws nothing
    Vector3 scale = rectTransform()->lossyScale();
    if (!picture) {
        c.kind = DrawCommand::Kind::Rect;
    } else {
        c.kind = DrawCommand::Kind::Sprite;
        c.sprite = picture;
        if (imageType == Type::Sliced && picture->sliced()) {
            c.sliced = true;
            c.sliceScale = {std::fabs(scale.x), std::fabs(scale.y)};
        } else if (preserveAspect && picture->size.x > 0 && picture->size.y > 0 && c.size.y > 0) {
            float pictureAspect = picture->size.x / picture->size.y;
            // Shrinks the side that is too long: a 200x100 picture in a 300x100 box has 3 > 2, so
            // the width becomes 200.
            if (c.size.x / c.size.y > pictureAspect)
                c.size.x = c.size.y * pictureAspect;
            else
                c.size.y = c.size.x / pictureAspect;
        }
    }
    // Runs once the command is final, so the copies share its fitted size and slicing.
    for (const Shadow* e : EffectsFor(list)) e->AddImageCopies(list, c, std::fabs(scale.y));
    list.Add(c);
}

}  // namespace engine::ui
