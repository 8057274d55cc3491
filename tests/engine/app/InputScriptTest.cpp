/*
 * Feeds whole scripts as text to InputScript::Parse and checks the actions it hands back or the
 * message it fails with. Parse returns a bool and fills two out parameters, the list of actions
 * and the error text. Good scripts are checked field by field, then empty ones, then a table of
 * bad ones whose messages must match to the letter. Two things carry over from line to line in a
 * script: the time, which may not go back, and the window its points must lie in.
 */
#include "engine/app/InputScript.h"

#include <gtest/gtest.h>

using engine::InputScript;
using engine::Key;
using engine::ScriptAction;

TEST(InputScript, ReadsActionsCommentsAndBlankLines) {
    std::vector<ScriptAction> a;
    std::string error;
    // Several lines share a time here (1, 2 and 2.5), which is accepted: a time is refused when it
    // is less than the one before. The first action also ends in a comment and a carriage return,
    // and the last line has no newline.
    ASSERT_TRUE(InputScript::Parse(
        "# a round\n\n0.5 click 270 480   # tap the middle\r\n"
        "1 down 10 20\n1 move 11.5 21\n1.25 up 12 22\n2 key space\n2 key t\n2.5 focus out\n"
        "2.5 focus in\n3 quit",
        a, error))
        << error;
    // Stops the test on a wrong count, as the indexes below would run past the end of a shorter
    // list.
    ASSERT_EQ(a.size(), 9u);
    EXPECT_EQ(a[0].type, ScriptAction::Type::Click);
    EXPECT_DOUBLE_EQ(a[0].time, 0.5);
    EXPECT_FLOAT_EQ(a[0].x, 270);
    EXPECT_FLOAT_EQ(a[0].y, 480);
    // Comment and blank lines count: the click is the first action but stands on the third line of
    // the text.
    EXPECT_EQ(a[0].line, 3);
    EXPECT_EQ(a[1].type, ScriptAction::Type::Down);
    EXPECT_EQ(a[2].type, ScriptAction::Type::Move);
    EXPECT_FLOAT_EQ(a[2].x, 11.5f);
    EXPECT_EQ(a[3].type, ScriptAction::Type::Up);
    EXPECT_EQ(a[4].key, Key::Space);
    EXPECT_EQ(a[5].key, Key::T);
    EXPECT_EQ(a[6].type, ScriptAction::Type::Focus);
    EXPECT_FALSE(a[6].focusIn);
    EXPECT_TRUE(a[7].focusIn);
    EXPECT_EQ(a[8].type, ScriptAction::Type::Quit);
    EXPECT_EQ(a[8].line, 11);
}

TEST(InputScript, ReadsAKeysOwnChangesAndTheWindowThePointsAreIn) {
    std::vector<ScriptAction> a;
    std::string error;
    ASSERT_TRUE(
        InputScript::Parse("0 window 1920 1080\n0.5 down 1900.25 1000\n1 keydown 1\n1.5 keyup 1\n", a, error))
        << error;
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].type, ScriptAction::Type::Window);
    EXPECT_FLOAT_EQ(a[0].x, 1920);
    EXPECT_FLOAT_EQ(a[0].y, 1080);
    // Past the default 540x960 window, yet accepted because the window line came first. The point
    // stays in the pixels of the 1920x1080 window, not scaled.
    EXPECT_FLOAT_EQ(a[1].x, 1900.25f);
    EXPECT_EQ(a[2].type, ScriptAction::Type::Press);
    EXPECT_EQ(a[2].key, Key::Num1);
    EXPECT_EQ(a[3].type, ScriptAction::Type::Release);
}

TEST(InputScript, EmptyTextIsAnEmptyScript) {
    std::vector<ScriptAction> a;
    std::string error;
    EXPECT_TRUE(InputScript::Parse("", a, error));
    EXPECT_TRUE(InputScript::Parse("\n# nothing\n   \n", a, error));
    EXPECT_TRUE(a.empty());
    // A UTF-8 byte order mark before the first line is skipped. The literal is split because a hex
    // escape takes in every hex digit after it, so the 1 would become part of \xBF.
    EXPECT_TRUE(
        InputScript::Parse("\xEF\xBB\xBF"
                           "1 quit\n",
                           a, error))
        << error;
    EXPECT_EQ(a.size(), 1u);
}

TEST(InputScript, RejectsBadLinesWithTheirNumber) {
    struct Case {
        // Strings that own their text, since the last case is put together at run time from
        // temporaries.
        std::string text;
        std::string error;
    };
    // Ten million digits and the x after them make a word of 10000001 bytes; the message may quote
    // its first 80 and must give the full length.
    const std::string huge(10'000'000, '7');
    const Case cases[] = {
        {"click 1 2", "script:1: expected the time in seconds (a number of at least 0), got 'click'"},
        {"-1 quit", "script:1: expected the time in seconds (a number of at least 0), got '-1'"},
        {"1", "script:1: missing the action after the time"},
        {"# ok\n1 jump",
         "script:2: unknown action 'jump' (click, down, up, move, key, keydown, keyup, focus, window, quit)"},
        {"1 click 10", "script:1: click takes X Y, got 1 values"},
        {"1 move 1 2 3", "script:1: move takes X Y, got 3 values"},
        {"1 down a b", "script:1: down: X and Y must be numbers, got 'a b'"},
        {"1 up 600 10", "script:1: up: X Y must lie in the 540x960 window, got '600 10'"},
        {"1 key", "script:1: key takes one key name, got 0 values"},
        {"1 key hyper", "script:1: unknown key 'hyper'"},
        {"1 quit now", "script:1: quit takes no values"},
        {"1 keydown", "script:1: keydown takes one key name, got 0 values"},
        {"1 keyup hyper", "script:1: unknown key 'hyper'"},
        {"1 window 800", "script:1: window takes W H, got 1 values"},
        {"1 window 0 960", "script:1: window: W H must lie from 1 to 16384, got '0 960'"},
        {"1 window wide 960", "script:1: window: W and H must be numbers, got 'wide 960'"},
        // Points after a window line lie in that window.
        {"1 window 300 200\n2 click 400 100",
         "script:2: click: X Y must lie in the 300x200 window, got '400 100'"},
        {"1 focus", "script:1: focus takes in or out, got 0 values"},
        {"1 focus away", "script:1: focus takes in or out, got 'away'"},
        {"2 quit\n1 quit", "script:2: time 1 is before the previous line's"},
        {"nan quit", "script:1: expected the time in seconds (a number of at least 0), got 'nan'"},
        // What is echoed is cut and its control bytes escaped: neither floods nor drives the terminal.
        {"1 \x1b[31mjump\a",
         "script:1: unknown action '\\x1B[31mjump\\x07' (click, down, up, move, key, keydown, keyup, focus, "
         "window, quit)"},
        {huge + "x quit", "script:1: expected the time in seconds (a number of at least 0), got '" +
                              huge.substr(0, 80) + "...' (10000001 bytes)"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptAction> a;
        std::string error;
        // The text is cut here too, or a failure on the last case would print ten million digits.
        EXPECT_FALSE(InputScript::Parse(c.text, a, error)) << c.text.substr(0, 80);
        EXPECT_EQ(error, c.error);
        // A failed script leaves no actions behind, even when earlier lines were good: in "2 quit,
        // 1 quit" the first line reads well and is still dropped.
        EXPECT_TRUE(a.empty());
    }
}
