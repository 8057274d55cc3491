/*
 * Writes a list of actions as script text with ScriptWriter::Append, reads that text with
 * InputScript::Parse and compares the two lists field by field. Append adds one line per call to
 * the same string, so the order of the calls is the order of the script. The first two lines are
 * also checked as text, which pins the number format itself.
 */
#include "engine/app/ScriptWriter.h"

#include <gtest/gtest.h>

#include "engine/app/InputScript.h"

using engine::InputScript;
using engine::Key;
using engine::ScriptAction;
using engine::ScriptWriter;

// Every action written reads back as the same action; a point keeps its exact float.
TEST(ScriptWriter, WhatItWritesReadsBackTheSame) {
    using T = ScriptAction::Type;
    // Fields an action has no use for keep these defaults, so the loop at the end can compare the
    // same fields for every type.
    auto make = [](double time, T type, float x = 0, float y = 0, Key key = Key::Unknown, bool in = false) {
        ScriptAction a;
        a.time = time;
        a.type = type;
        a.x = x;
        a.y = y;
        a.key = key;
        a.focusIn = in;
        return a;
    };
    // The order matters to the reader: times may not go back, and the window line must come before
    // points such as x 1365.125, which the default 540 wide window would refuse.
    const ScriptAction actions[] = {
        make(0, T::Window, 1366, 768),
        make(0.0083, T::Down, 1.0f / 3.0f, 767.999939f),
        make(0.025, T::Move, 1365.125f, 0),
        make(0.025, T::Up, 683, 384),
        make(1.5, T::Click, 12.5f, 700),
        make(2, T::Key, 0, 0, Key::Space),
        make(2.1, T::Press, 0, 0, Key::Num3),
        make(2.2, T::Release, 0, 0, Key::Num3),
        make(3, T::Focus, 0, 0, Key::Unknown, false),
        make(3.5, T::Focus, 0, 0, Key::Unknown, true),
        make(4, T::Quit),
    };
    std::string text;
    for (const ScriptAction& a : actions) ScriptWriter::Append(text, a);
    // The inner find gives the end of the first line and the outer one the end of the second, so
    // this is two lines without the last newline.
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1)),
              "0.0000 window 1366 768\n0.0083 down 0.33333334 767.99994");
    std::vector<ScriptAction> back;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, back, error)) << error << "\n" << text;
    ASSERT_EQ(back.size(), std::size(actions));
    for (size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i].type, actions[i].type);
        // Times are written with four decimals, so rounding can move one by at most half of
        // 0.0001.
        EXPECT_NEAR(back[i].time, actions[i].time, 5e-5);
        EXPECT_EQ(back[i].x, actions[i].x);  // exactly
        EXPECT_EQ(back[i].y, actions[i].y);
        EXPECT_EQ(back[i].key, actions[i].key);
        EXPECT_EQ(back[i].focusIn, actions[i].focusIn);
    }
}
