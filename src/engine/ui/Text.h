#pragma once
#include <string>
#include <string_view>

#include "engine/render/TextRun.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A text label in the element's rectangle: its string, face ("regular" or "bold"), size in reference
// pixels, alignment and colour; Outline and Shadow effects on the same object feed its text run.
class Text : public Graphic {
  public:
    const std::string& text() const { return content; }
    // Copies into the label's own string, so a label refreshed with texts of similar length keeps
    // its buffer (a countdown allocates nothing once it has shown its first text).
    void SetText(std::string_view value) {
        if (value != content) content.assign(value);
    }
    const std::string& font() const { return run.font; }
    void SetFont(std::string face) { run.font = std::move(face); }
    int fontSize() const { return run.fontSize; }
    void SetFontSize(int size) { run.fontSize = size; }
    TextAlign alignment() const { return run.align; }
    void SetAlignment(TextAlign a) { run.align = a; }
    // Breaks lines at the rectangle's width (a text's own line breaks always break).
    bool wrap() const { return run.wrap; }
    void SetWrap(bool value) { run.wrap = value; }
    // A label shown a moment at a time, many at once (TextRun::fleeting).
    bool fleeting() const { return run.fleeting; }
    void SetFleeting(bool value) { run.fleeting = value; }
    // The run as last drawn (its effects filled in).
    const TextRun& textRun() const { return run; }

    void AddDraws(DrawList& list, int layer) override;

  private:
    std::string content;
    TextRun run;
};

}  // namespace engine::ui
