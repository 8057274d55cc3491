#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace engine::ui {

namespace {
// What an empty label is made ahead as: most are filled with a number when shown (a score, a price), and
// the renderer then has that face's digits ready.
const std::string aheadPlaceholder = "0";
}  // namespace

void Text::AddDraws(DrawList& list, int layer) {
    if (!rectTransform() || (content.empty() && !list.ahead())) return;
    DrawCommand c = BoxCommand(layer);
    if (c.color.a <= 0 && !list.ahead()) return;
    run.text = content.empty() ? &aheadPlaceholder : &content;
    run.digitsAhead = content.empty();
    run.outlineWidth = 0;
    run.outlineColor = Color::black();
    run.shadowOffset = {0, 0};
    run.shadowColor = Color::clear();
    // Made ahead, a label faded out for now is made as it will show.
    for (const Shadow* e : EffectsFor(list)) e->ApplyToText(run, list.ahead() ? 1.0f : c.color.a);
    run.pixelsToWorld = std::fabs(rectTransform()->lossyScale().y);
    c.kind = DrawCommand::Kind::Text;
    c.text = list.ahead() ? list.Keep(run) : &run;
    list.Add(c);
}

}  // namespace engine::ui
