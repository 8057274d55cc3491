#include <gtest/gtest.h>

#include "engine/core/Log.h"

// Tests keep the log quiet unless a test captures it: only warnings and errors reach the console.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
