#pragma once
#include <cstdint>

namespace engine {

// A row of ARGB pixels blended over another as SDL's blit blends them, `Lanes::pixels` at a time with the
// vector operations of `Lanes` (SSE2 four at a time, AVX2 eight), runs of clear pixels left and solid ones
// copied; the count of pixels done (the rest, fewer than `Lanes::pixels`, is left to the caller). Each
// byte: over × alpha / 256 + under × (255 − alpha) / 256, each part rounded down; the fourth byte takes
// the picture's alpha at full weight.
template <class Lanes>
int BlendRun(const std::uint32_t* from, std::uint32_t* to, int count) {
    using V = typename Lanes::Vector;
    const V zero = Lanes::Zero(), solid = Lanes::Each32(255), full = Lanes::Each16(255);
    const V fourth = Lanes::FourthWords();
    // Two pixels' worth of words (one byte each): the blend of `o` over `u`.
    auto mix = [&](V o, V u) {
        const V a = Lanes::AlphaWords(o);
        const V weight = Lanes::Or(Lanes::AndNot(fourth, a), Lanes::And(fourth, full));
        return Lanes::Add16(Lanes::Down8(Lanes::Mul16(o, weight)),
                            Lanes::Down8(Lanes::Mul16(u, Lanes::Sub16(full, a))));
    };
    int i = 0;
    for (; i + Lanes::pixels <= count; i += Lanes::pixels) {
        const V over = Lanes::Load(from + i);
        const V alpha = Lanes::Alpha(over);
        const V clear = Lanes::Equal32(alpha, zero), whole = Lanes::Equal32(alpha, solid);
        if (Lanes::All(clear)) continue;  // what is under stays
        if (Lanes::All(whole)) {          // copied as it is
            Lanes::Store(to + i, over);
            continue;
        }
        const V under = Lanes::Load(to + i);
        // Unpacked and packed again within each 128-bit half: the pixels come back in their order.
        const V blended = Lanes::Pack(mix(Lanes::Low(over, zero), Lanes::Low(under, zero)),
                                      mix(Lanes::High(over, zero), Lanes::High(under, zero)));
        // A clear pixel leaves what is under it, a solid one is copied, as SDL does.
        Lanes::Store(to + i, Lanes::Or(Lanes::AndNot(Lanes::Or(clear, whole), blended),
                                       Lanes::Or(Lanes::And(clear, under), Lanes::And(whole, over))));
    }
    return i;
}

// BlendRun eight pixels at a time, built for processors with AVX2 (call it only on one): BlendEight.cpp.
int BlendEight(const std::uint32_t* from, std::uint32_t* to, int count);

}  // namespace engine
