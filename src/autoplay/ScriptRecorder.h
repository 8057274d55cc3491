#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/app/ScriptAction.h"

// Writes what the bot plays as an input script, one action a line, so the session can be played again
// with --script (and the same seed): the file is the bot's game, move for move. Its first lines say the
// seed, the frame step and the language the session was played with; every write is checked, and Close says
// whether the whole file made it to the disk.
class ScriptRecorder {
  public:
    // Lines before the first action: an action's line number in the file is HeaderLines + its index + 1.
    static constexpr int HeaderLines = 3;

    ScriptRecorder() = default;
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // False (with the reason in failure()) when the file cannot be made.
    bool Open(const std::string& path);
    bool isOpen() const { return file != nullptr; }
    // The seed, the step and the language ("ko" or "en") the session is played with.
    void WriteHeader(std::uint64_t seed, double fixedDt, const char* lang);
    void Write(const engine::ScriptAction& action);
    // Writes the rest and closes the file; false when any of it could not be written.
    bool Close();
    const std::string& failure() const { return failed; }

  private:
    void Check(bool ok);

    std::FILE* file = nullptr;
    std::string failed;
    std::string line;  // the line being written, its room kept from one to the next
};
