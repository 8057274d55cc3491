#pragma once
#include <cstdint>
#include <string>

#include "scores/RoundRecord.h"

// What playing a round again gave.
struct ReplayOutcome {
    enum class Verdict {
        Played,      // the round ended, in the frame its record says
        BadLog,      // its input is no input script, or says more than a hand can do
        NotStarted,  // the start did not start a round
        EndedEarly,  // it was over before the frame its record says
        DidNotEnd,   // it had not ended by then
        Left,        // the round was left for the title screen
    };
    Verdict verdict = Verdict::BadLog;
    std::string detail;  // what was wrong, for the refusal
    std::int64_t score = 0;
    int endFrame = -1;    // the frame of the round it ended in (0: the one it started in)
    int coinsCaught = 0;  // rainbow coins caught in the round
    int coinsAtEnd = 0;   // the balance it ended with
    int grade = 1;        // the difficulty it reached
};

// Plays a finished round again with the game's own code, headless: the game's scene "main" is built
// afresh, the title screen shows, the tutorial is off and the balance is the round's; the round is
// started as the player started it (a tap on the start button, or the key of the round's first frame),
// the random generator is put where it stood, and the round's input is played into the frames, one
// logic step of the game's own length each, until the frame the record says the round ended in.
//
// Everything it touches is the process's (the game's single instances, its clock, its input): one
// replay at a time in a process, which is why the server plays rounds in worker processes of their own.
class RoundReplay {
  public:
    // Plays `round` with `coins` rainbow coins at its start (the server may allow fewer than the round
    // says it had).
    static ReplayOutcome Play(const RoundRecord& round, int coins);
    static const char* VerdictName(ReplayOutcome::Verdict verdict);
};
