#include "engine/render/SvgWork.h"

#include <gtest/gtest.h>

#include <string>

using engine::SvgWork;

namespace {
std::string Svg(const std::string& body, const std::string& root = "viewBox='0 0 100 100'") {
    return "<?xml version='1.0'?><svg xmlns='http://www.w3.org/2000/svg' " + root + ">" + body + "</svg>";
}
const std::string Square = "d='M10,10 L90,10 L90,90 L10,90 Z'";  // 320 units around
}  // namespace

// The dashes are counted wherever the pattern comes from: the element, its style attribute, or a group
// around it (the pattern is inherited), in the drawing's units whatever the picture's size.
TEST(SvgWorkTest, DashesComeFromTheStrokesLengthOverThePattern) {
    struct Case {
        const char* what;
        std::string svg;
        double dashes;
    };
    const Case cases[] = {
        {"an attribute", Svg("<path " + Square + " stroke='#000' fill='none' stroke-dasharray='10 6'/>"), 20},
        {"the style attribute", Svg("<path " + Square + " style='stroke:#000; stroke-dasharray: 4,4'/>"), 40},
        {"an odd list is repeated", Svg("<path " + Square + " stroke='red' stroke-dasharray='8'/>"), 20},
        {"a group's pattern", Svg("<g stroke='red' stroke-dasharray='1 1'><path " + Square + "/></g>"), 160},
        {"no stroke, no dashes", Svg("<path " + Square + " stroke-dasharray='1 1'/>"), 0},
        {"stroke none", Svg("<path " + Square + " stroke='none' stroke-dasharray='1 1'/>"), 0},
        {"a circle", Svg("<circle cx='50' cy='50' r='10' stroke='red' stroke-dasharray='2 2'/>"), 15.7},
        {"relative path commands", Svg("<path d='m10 10 h80 v80 h-80 z' stroke='red' stroke-dasharray='8'/>"),
         20},
        {"the pattern scales with the shape",
         Svg("<g transform='scale(2)'><path " + Square + " stroke='red' stroke-dasharray='10 6'/></g>"), 20},
        {"a closed group hands nothing on",
         Svg("<g stroke='red' stroke-dasharray='1 1'></g><path " + Square + " stroke='red'/>"), 0},
    };
    for (const Case& c : cases) {
        for (int size : {64, 512}) {
            SvgWork::Estimate e = SvgWork::Of(c.svg, size, size);
            EXPECT_NEAR(e.dashes, c.dashes, c.dashes * 0.3 + 0.01) << c.what << " at " << size;
        }
    }
}

// The shapes' boxes are measured in picture pixels: scaled with the picture and the transforms, widened
// by the stroke, cut where they leave the picture.
TEST(SvgWorkTest, ShapesCountThePixelsOfTheirBoxes) {
    const std::string whole = "<rect width='100' height='100' fill='#123'/>";
    EXPECT_NEAR(SvgWork::Of(Svg(whole), 100, 100).boxPixels, 10000, 100);
    EXPECT_NEAR(SvgWork::Of(Svg(whole), 200, 200).boxPixels, 40000, 400);
    EXPECT_NEAR(SvgWork::Of(Svg(whole + whole + whole), 100, 100).boxPixels, 30000, 300);
    // Far outside the picture, or hidden by fill and stroke none: nothing to fill.
    EXPECT_NEAR(SvgWork::Of(Svg("<rect x='-5000' width='100' height='100'/>"), 100, 100).boxPixels, 0, 200);
    EXPECT_EQ(SvgWork::Of(Svg("<rect width='100' height='100' fill='none'/>"), 100, 100).boxPixels, 0);
    // Made a hundred times larger by a transform, it still covers the picture once.
    EXPECT_NEAR(SvgWork::Of(Svg("<g transform='translate(-50 -50) scale(100)'>" + whole + "</g>"), 100, 100)
                    .boxPixels,
                10000, 500);
    // A quarter of the drawing, a quarter of the picture; a fat stroke widens it.
    const std::string quarter = "<rect width='50' height='50'/>";
    EXPECT_NEAR(SvgWork::Of(Svg(quarter), 100, 100).boxPixels, 2500, 200);
    EXPECT_GT(SvgWork::Of(Svg("<rect x='25' y='25' width='50' height='50' stroke='red' stroke-width='20'/>"),
                          100, 100)
                  .boxPixels,
              4000);
    // The root's width and height stand in for a missing viewBox.
    EXPECT_NEAR(SvgWork::Of(Svg(quarter, "width='200' height='200'"), 100, 100).boxPixels, 625, 100);
    // Comments, a '>' inside a quoted value and unknown elements do not confuse the walk.
    EXPECT_NEAR(SvgWork::Of(Svg("<!-- <rect width='100' height='100'/> --><desc a='>'/>" + whole), 100, 100)
                    .boxPixels,
                10000, 100);
}

// What a rasteriser would take minutes over is refused, saying why; the game's kind of drawing is not.
TEST(SvgWorkTest, RefusesDrawingsBeyondTheBounds) {
    EXPECT_EQ(SvgWork::Refusal(Svg("<path " + Square + " stroke='red' stroke-dasharray='18 14'/>"), 512, 512),
              "");
    std::string tiny =
        SvgWork::Refusal(Svg("<path " + Square + " stroke='red' stroke-dasharray='0.00001'/>"), 64, 64);
    EXPECT_NE(tiny.find("dash"), std::string::npos) << tiny;
    EXPECT_NE(tiny.find("more than"), std::string::npos) << tiny;
    // A pattern of nothing is drawn solid.
    EXPECT_EQ(SvgWork::Refusal(Svg("<path " + Square + " stroke='red' stroke-dasharray='0 0 0'/>"), 64, 64),
              "");

    std::string many;
    for (int i = 0; i < 100; ++i) many += "<rect width='100' height='100' fill='#123'/>";
    EXPECT_EQ(SvgWork::Refusal(Svg(many), 256, 256), "");
    std::string covered = SvgWork::Refusal(Svg(many), 1024, 1024);
    EXPECT_NE(covered.find("pixels"), std::string::npos) << covered;
}
