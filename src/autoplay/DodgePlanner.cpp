#include "autoplay/DodgePlanner.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float BombMargin = 0.25f;  // a bomb is given a wider berth than its box
constexpr float CoinMargin = -0.1f;  // a coin counts only when the penguin is well under it
constexpr float TurnCost = 12;
constexpr float Death = -100000;
constexpr float RainbowValue = 400;
constexpr float FishValue = 900;

float ValueOf(const FieldSnapshot::Item& item) {
    switch (item.kind) {
        case FieldSnapshot::Kind::Coin:
            return static_cast<float>(item.value);
        case FieldSnapshot::Kind::RainbowCoin:
            return RainbowValue;
        case FieldSnapshot::Kind::Fish:
            return FishValue;
        case FieldSnapshot::Kind::Bomb:
            break;
    }
    return 0;
}
}  // namespace

// Where each item will be at the penguin's height: its fall, frame by frame, as the item manager moves it
// (the speed grows by 10 a second; no frame moves it more than one unit).
void DodgePlanner::Prepare(const FieldSnapshot& field) {
    for (int i = 0; i < field.itemCount; ++i) {
        const FieldSnapshot::Item& item = field.items[static_cast<size_t>(i)];
        Window w;
        float y = item.y, v = item.speed;
        for (int f = 1; f <= Horizon; ++f) {
            v += 10.0f * field.dt;
            y -= std::min(field.dt * v * field.itemRate, 1.0f);
            const bool level = y - item.halfHeight <= field.bodyHigh && y + item.halfHeight >= field.bodyLow;
            if (level && w.to < w.from) w.from = f;
            if (level) w.to = f;
            if (y + item.halfHeight < field.bodyLow) break;
        }
        windows[static_cast<size_t>(i)] = w;
    }
}

DodgePlanner::Outcome DodgePlanner::Run(const FieldSnapshot& field, int firstTurn, int secondTurn) {
    Outcome out;
    int dir = field.dir;
    float x = field.x;
    path[0] = x;
    const float width = field.rowRight - field.rowLeft;
    for (int f = 1; f <= Horizon; ++f) {
        if (f == firstTurn || f == secondTurn) dir = -dir;
        x = std::clamp(x + static_cast<float>(dir) * field.speed * field.dt, field.left, field.right);
        path[static_cast<size_t>(f)] = x;
        // Over a tile that is gone, the penguin falls.
        const int tile =
            width > 0 ? std::clamp(static_cast<int>(FieldSnapshot::TileCount * (x - field.rowLeft) / width),
                                   0, FieldSnapshot::TileCount - 1)
                      : 0;
        const size_t t = static_cast<size_t>(tile);
        if (field.backAt[t] > field.goneFrom[t] && f >= field.goneFrom[t] && f < field.backAt[t]) {
            out.dies = true;
            out.deathFrame = f;
            break;
        }
    }
    const int last = out.dies ? out.deathFrame : Horizon;
    for (int i = 0; i < field.itemCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        const FieldSnapshot::Item& item = field.items[k];
        const Window& w = windows[k];
        taken[k] = false;
        if (w.to < w.from) continue;
        const bool bomb = item.kind == FieldSnapshot::Kind::Bomb;
        const float reach = field.bodyHalfWidth + item.halfWidth + (bomb ? BombMargin : CoinMargin);
        for (int f = w.from; f <= std::min(w.to, last); ++f) {
            if (std::fabs(path[static_cast<size_t>(f)] - item.x) >= reach) continue;
            if (bomb) {
                if (f > field.shieldFrames && (!out.dies || f < out.deathFrame)) {
                    out.dies = true;
                    out.deathFrame = f;
                }
            } else {
                taken[k] = true;
            }
            break;
        }
    }
    for (int i = 0; i < field.itemCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (taken[k] && (!out.dies || windows[k].from < out.deathFrame)) out.value += ValueOf(field.items[k]);
    }
    if (firstTurn > 0) out.value -= TurnCost;
    if (secondTurn > 0) out.value -= TurnCost;
    if (out.dies) out.value += Death + 50.0f * static_cast<float>(out.deathFrame);
    return out;
}

DodgePlanner::Choice DodgePlanner::Choose(const FieldSnapshot& field, int latency) {
    Prepare(field);
    latency = std::max(latency, 1);
    // Running on is the first candidate and keeps a tie. Of two turns worth the same the sooner wins:
    // a turn that has to come is made while there is time to spare, not at the last moment.
    Outcome best = Run(field, 0, 0);
    int bestFirst = 0;
    auto consider = [&](int first, int second) {
        Outcome o = Run(field, first, second);
        if (o.value > best.value || (o.value == best.value && bestFirst != 0 && first < bestFirst)) {
            best = o;
            bestFirst = first;
        }
    };
    for (int first = latency; first <= latency + 60; first += 3) consider(first, 0);
    for (int first = latency; first <= latency + 40; first += 4)
        for (int gap = 6; gap <= 48; gap += 6) consider(first, first + gap);
    return {bestFirst == latency, best.dies, best.deathFrame, best.value};
}
