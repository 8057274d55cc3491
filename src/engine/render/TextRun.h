#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// What a text label asks the backend to draw: the string, its font and effects. The backend rasterises
// each distinct (font, size, outline, string) once and caches it.
struct TextRun {
    const std::string* text = nullptr;  // owned by the label; valid through the frame
    std::string font = "bold";          // "regular" or "bold": the game's two faces
    int fontSize = 48;                  // reference pixels
    TextAlign align = TextAlign::MiddleCenter;
    float outlineWidth = 0;  // reference pixels; 0 for none
    Color outlineColor = Color::black();
    Vector2 shadowOffset{0, 0};  // reference pixels, y up; (0, 0) for none
    Color shadowColor = Color::clear();
    float pixelsToWorld = 1;  // world units per reference pixel of the canvas
    bool wrap = false;        // break lines at the box's width (always at the text's own breaks)
    // A copy kept by a list made ahead (the label's run changes with every pose gathered): the run it is a
    // copy of, whose label the renderer knows it by.
    const TextRun* original = nullptr;
    // Made ahead for a label still empty: what it will show is not known, only the face's digits are made.
    bool digitsAhead = false;
    // Shown a moment at a time, many at once (a floating score): a number is put together from the face's
    // glyphs each time it is drawn, with no textures of its own.
    bool fleeting = false;
};

}  // namespace engine
