/*
 * Checks how an argument list becomes AppOptions, or a single error line when it cannot. Parse
 * gets the arguments without the program name, fills the options and reports failure through its
 * return value and the error text. Accepted lists go through a helper that starts from default
 * options, so no parse sees the values of another. Error texts are compared in full, which makes
 * their wording part of what is tested.
 */
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using engine::AppOptions;
using engine::CommandLine;

namespace {
// Reports a failed parse with its error but still returns the options, since gtest's fatal ASSERT
// macros cannot be used in a function that returns a value. The caller's own checks then run on
// whatever was filled in.
AppOptions ParseOk(std::vector<std::string> args) {
    AppOptions o;
    std::string error;
    EXPECT_TRUE(CommandLine::Parse(args, o, error)) << error;
    return o;
}
}  // namespace

TEST(CommandLine, ReadsEveryOption) {
    // Flags without a value stand directly before other options here, so a flag that swallowed its
    // neighbour would lose that option: --headless is followed by --frames 120.
    AppOptions o =
        ParseOk({"--data-dir", "/tmp/d",       "--seed",       "42",       "--lang",     "ko",
                 "--window",   "800x600",      "--fullscreen", "--mute",   "--headless", "--frames",
                 "120",        "--fixed-dt",   "0.5",          "--script", "s.txt",      "--trace",
                 "t.jsonl",    "--screenshot", "shot.png",     "--scene",  "demo"});
    EXPECT_EQ(o.dataDir, "/tmp/d");
    // Fatal on purpose: the next line dereferences the seed, which is undefined for an empty
    // optional.
    ASSERT_TRUE(o.seed);
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.lang, "ko");
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    EXPECT_TRUE(o.fullscreen && o.mute && o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(o.fixedDt, 0.5);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.trace, "t.jsonl");
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.scene, "demo");
    // Replaces the options as a whole, so nothing from the long list above carries over.
    o = ParseOk({"--ads", "none", "--check-store-version"});
    EXPECT_EQ(o.ads, "none");
    EXPECT_TRUE(o.checkStoreVersion);
    const struct {
        const char* value;
        engine::RendererChoice choice;
    } renderers[] = {{"auto", engine::RendererChoice::Automatic},
                     {"gl", engine::RendererChoice::Gl},
                     {"gles2", engine::RendererChoice::Gles2},
                     {"software", engine::RendererChoice::Software}};
    // "auto" is also the default, so that row shows only that the word is accepted; the other
    // three show that the value arrives.
    for (const auto& r : renderers) EXPECT_EQ(ParseOk({"--renderer", r.value}).renderer, r.choice) << r.value;
}

TEST(CommandLine, DefaultsAndInlineValues) {
    AppOptions o = ParseOk({});
    EXPECT_EQ(o.windowWidth, 540);
    EXPECT_EQ(o.windowHeight, 960);
    // -1 stands for no limit given. It cannot clash with a value from the command line, where
    // --frames must be at least 1.
    EXPECT_EQ(o.frames, -1);
    // The seed is optional so that none given can be told from a given 0, which the --seed=0
    // further down must keep.
    EXPECT_FALSE(o.seed);
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.ads, "house");
    EXPECT_EQ(o.renderer, engine::RendererChoice::Automatic);
    EXPECT_FALSE(o.checkStoreVersion);
    o = ParseOk({"--frames=3", "--seed=0", "--help", "--version"});
    EXPECT_EQ(o.frames, 3);
    EXPECT_EQ(*o.seed, 0u);
    // Both are merely noted in the options: parsing goes on after --help, and the two may come
    // together.
    EXPECT_TRUE(o.help && o.version);
}

TEST(CommandLine, BadArgumentsGiveOneLineNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // A value must be used up whole, so "12abc" and "1.5" are refused instead of read as 12 and 1.
    // An option that needs a value takes the next argument even if it starts with a dash, which is
    // why "--seed -1" complains about the range. Echoed text shows control bytes as \x1B and the
    // like, so it cannot drive a terminal, and is cut after 80 bytes with the full length behind
    // it. Conflicting seeds are found in either order.
    const Case cases[] = {
        {{"--bogus"}, "--bogus: unknown option (try --help)"},
        {{"-x"}, "-x: unknown option (try --help)"},
        {{"stray"}, "'stray': unexpected argument (try --help)"},
        {{"--seed"}, "--seed: missing value N"},
        {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 4294967295, got '-1'"},
        {{"--seed", "4294967296"}, "--seed: expected a whole number from 0 to 4294967295, got '4294967296'"},
        {{"--seed", "12abc"}, "--seed: expected a whole number from 0 to 4294967295, got '12abc'"},
        {{"--lang", "fr"}, "--lang: expected ko or en, got 'fr'"},
        {{"--window", "big"}, "--window: expected WxH like 540x960, got 'big'"},
        {{"--window", "540x"}, "--window: expected WxH like 540x960, got '540x'"},
        {{"--window", "10x10"}, "--window: width and height must be from 64 to 16384, got '10x10'"},
        {{"--frames", "0"}, "--frames: expected a whole number of at least 1, got '0'"},
        {{"--frames", "1.5"}, "--frames: expected a whole number of at least 1, got '1.5'"},
        {{"--fixed-dt", "0"}, "--fixed-dt: expected seconds above 0 and at most 1, got '0'"},
        {{"--fixed-dt", "nan"}, "--fixed-dt: expected seconds above 0 and at most 1, got 'nan'"},
        {{"--fixed-dt", "x"}, "--fixed-dt: expected seconds above 0 and at most 1, got 'x'"},
        {{"--headless=yes"}, "--headless: takes no value"},
        {{"--script="}, "--script: expected a value, got an empty one"},
        {{"--ads", "yes"}, "--ads: expected house or none, got 'yes'"},
        {{"--renderer", "vulkan"}, "--renderer: expected auto, gl, gles2 or software, got 'vulkan'"},
        // Echoed values are cut and escaped.
        {{"--lang", "\x1b]0;owned\a"}, "--lang: expected ko or en, got '\\x1B]0;owned\\x07'"},
        {{"--seed", std::string(5000, '9')},
         "--seed: expected a whole number from 0 to 4294967295, got '" + std::string(80, '9') +
             "...' (5000 bytes)"},
        {{"--\x1b[2J"}, "--\\x1B[2J: unknown option (try --help)"},
        {{"--autoplay", "fast"}, "--autoplay: expected a whole number from 0 to 4294967295, got 'fast'"},
        {{"--autoplay=fast"}, "--autoplay: expected a whole number from 0 to 4294967295, got 'fast'"},
        {{"--autoplay", "7", "--seed", "8"}, "--autoplay: the seed 7 differs from --seed 8"},
        {{"--seed", "8", "--autoplay=7"}, "--autoplay: the seed 7 differs from --seed 8"},
        {{"--autoplay", "--script", "s.txt"},
         "--autoplay: the bot plays the input, so it cannot go with --script"},
        {{"--record", "r.txt"}, "--record: records the bot's input, so it needs --autoplay"},
    };
    for (const auto& c : cases) {
        // New for each row, so neither a half-filled option nor an earlier error can make a later
        // row pass.
        AppOptions o;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, o, error)) << c.args[0];
        EXPECT_EQ(error, c.error);
        // Checked apart from the exact text, so that an expected error with a line break in it
        // could not be added to the table unnoticed.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// --autoplay's seed may be left out (the next argument is an option then), written after it or with '=',
// or come from --seed.
TEST(CommandLine, AutoplayTakesTheRunsSeedIfGivenOne) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::uint32_t> seed;
        bool headless;
    };
    // After --autoplay an argument that starts with a dash is left for the next option, so
    // --headless still takes effect. The same seed given twice is accepted; it is only a
    // difference between the two that is an error.
    const Case cases[] = {
        {{"--autoplay"}, std::nullopt, false},           {{"--autoplay", "--headless"}, std::nullopt, true},
        {{"--autoplay", "12", "--headless"}, 12u, true}, {{"--autoplay=4294967295"}, 4294967295u, false},
        {{"--seed", "5", "--autoplay"}, 5u, false},      {{"--autoplay", "5", "--seed", "5"}, 5u, false},
    };
    for (const auto& c : cases) {
        AppOptions o = ParseOk(c.args);
        EXPECT_TRUE(o.autoplay) << c.args[0];
        // Compares the optionals themselves, so rows without a seed require it to be empty rather
        // than 0.
        EXPECT_EQ(o.seed, c.seed) << c.args.size();
        EXPECT_EQ(o.headless, c.headless);
    }
    // The accepted counterpart of the error for --record alone. It also shows that --record is not
    // taken for the bot's seed.
    AppOptions o = ParseOk({"--autoplay", "--record", "session.txt"});
    EXPECT_EQ(o.record, "session.txt");
}

TEST(CommandLine, HelpNamesEveryOption) {
    std::string help = CommandLine::HelpText();
    // The names carry their value as the help prints it, so "--seed N" fails if either part
    // changes. A new option needs its own entry here to be covered.
    for (const char* name : {"--help",
                             "--version",
                             "--data-dir DIR",
                             "--seed N",
                             "--lang ko|en",
                             "--window WxH",
                             "--fullscreen",
                             "--mute",
                             "--headless",
                             "--frames N",
                             "--fixed-dt S",
                             "--script FILE",
                             "--trace FILE",
                             "--screenshot FILE",
                             "--scene NAME",
                             "--ads house|none",
                             "--check-store-version",
                             "--renderer auto|gl|gles2|software",
                             "--autoplay [SEED]",
                             "--record FILE"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
}
