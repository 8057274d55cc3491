#pragma once
#include <array>

#include "autoplay/FieldSnapshot.h"

// Looks a second and a half ahead and picks when to turn the penguin: it tries running on, one turn
// and two turns at a range of moments, runs each through the field — the penguin's run, every item's
// fall, the tiles that go — and keeps the one that lives longest, then gathers the most (running on
// when nothing is gained by turning, and a needed turn as soon as it can be made). Only the coming turn
// matters to the caller; the next look decides the rest.
class DodgePlanner {
  public:
    static constexpr int Horizon = 96;  // frames looked ahead

    struct Choice {
        bool turnNow = false;
        bool dies = false;   // even the best way ends the round within the horizon
        int deathFrame = 0;  // when, for the best way
        float value = 0;
    };

    // `latency`: frames until a turn asked for now takes effect (a key: 1, a tap: 2).
    Choice Choose(const FieldSnapshot& field, int latency);

  private:
    struct Window {
        int from = 0, to = -1;  // frames where the item is at the penguin's height
    };
    struct Outcome {
        bool dies = false;
        int deathFrame = 0;
        float value = 0;
    };
    Outcome Run(const FieldSnapshot& field, int firstTurn, int secondTurn);
    void Prepare(const FieldSnapshot& field);

    std::array<Window, FieldSnapshot::MaxItems> windows{};
    std::array<float, Horizon + 1> path{};
    std::array<bool, FieldSnapshot::MaxItems> taken{};
};
