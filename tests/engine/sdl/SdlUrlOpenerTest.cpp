#include "engine/sdl/SdlUrlOpener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/LogCapture.h"

// With no xdg-open to hand a link to (a desktop without one), the opener says so at once instead of
// reporting a browser that never comes.
TEST(SdlUrlOpener, WithoutXdgOpenALinkIsNotTakenAndSaysWhy) {
    const char* path = std::getenv("PATH");
    const std::string previous = path ? path : "";
    ::setenv("PATH", "/nonexistent", 1);
    engine::SdlUrlOpener opener;
    engine::LogCapture log;
    EXPECT_FALSE(opener.Open("https://example.com/page"));
    EXPECT_TRUE(log.Contains("there is no xdg-open"));
    ::setenv("PATH", previous.c_str(), 1);
}
