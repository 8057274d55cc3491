/*
 * Turns a RoundRecord into JSON and back, for handing rounds to the online leaderboard. Write
 * trusts its record and checks nothing, while Read takes every member through a helper that tests
 * presence, type and range and words the error. Read stops at the first problem and fills the
 * caller's record only when all members have passed.
 */
#include "scores/RoundRecordJson.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "scores/RoundLimits.h"

using nlohmann::json;

namespace {

constexpr std::int64_t LargestExactInteger = std::int64_t{1} << 53;  // what every JSON reader holds exactly

// The seed travels as text because a 64-bit number can exceed what JSON readers hold exactly. It
// is padded to 16 digits, so 255 becomes 00000000000000ff; the seventeenth char is for the
// terminator.
std::string SeedText(std::uint64_t seed) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(seed));
    return text;
}

// Accepts just the form SeedText writes. The characters are checked first because from_chars would
// also take capital letters. Sixteen hexadecimal digits always fit in 64 bits.
bool ReadSeed(const std::string& text, std::uint64_t& seed) {
    if (text.size() != 16) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    auto result = std::from_chars(text.data(), text.data() + text.size(), seed, 16);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// A whole number member within [low, high]; the error names it.
bool ReadWhole(const json& o, const char* name, std::int64_t low, std::int64_t high, std::int64_t& out,
               std::string& error) {
    auto it = o.find(name);
    if (it == o.end()) {
        error = std::string("missing \"") + name + "\"";
        return false;
    }
    // Both signed and unsigned integers pass this test, but a number written as 5.0 is a
    // floating-point value and is refused.
    if (!it->is_number_integer()) {
        error = std::string("\"") + name + "\" must be a whole number";
        return false;
    }
    std::int64_t value = 0;
    // A plain cast would turn 2^63 into a negative number. It is held at the largest signed value
    // instead, which the range check then refuses, as every caller's upper bound is far lower.
    if (it->is_number_unsigned()) {
        const auto u = it->get<std::uint64_t>();
        value = u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                    ? std::numeric_limits<std::int64_t>::max()
                    : static_cast<std::int64_t>(u);
    } else {
        value = it->get<std::int64_t>();
    }
    if (value < low || value > high) {
        error = std::string("\"") + name + "\" must lie from " + std::to_string(low) + " to " +
                std::to_string(high) + ", got " + std::to_string(value);
        return false;
    }
    out = value;
    return true;
}

// Reads a string of at most `most` bytes, counted in bytes and not in characters. The text is
// looked at by reference, so one that is too long is refused before it is copied, and `out`
// changes only on success.
bool ReadText(const json& o, const char* name, std::size_t most, std::string& out, std::string& error) {
    auto it = o.find(name);
    if (it == o.end()) {
        error = std::string("missing \"") + name + "\"";
        return false;
    }
    if (!it->is_string()) {
        error = std::string("\"") + name + "\" must be a string";
        return false;
    }
    const auto& text = it->get_ref<const std::string&>();
    if (text.size() > most) {
        error = std::string("\"") + name + "\" is longer than " + std::to_string(most) + " bytes (" +
                std::to_string(text.size()) + ")";
        return false;
    }
    out = text;
    return true;
}

// Checks the characters only, not their arrangement: 1.0.0-beta+2 passes, while an empty text or
// one with a space does not.
bool IsVersion(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
              c == '-' || c == '+'))
            return false;
    return true;
}

}  // namespace

// Any start other than Key is written as "tap". A record still at its default round of 0 can be
// written, but Read refuses it, since rounds count from 1.
json RoundRecordJson::Write(const RoundRecord& r) {
    return json{{"version", r.version},
                {"round", r.round},
                {"seed", SeedText(r.seed)},
                {"coins", r.coins},
                {"start", r.start == RoundRecord::Start::Key ? "key" : "tap"},
                {"frames", r.frames},
                {"score", r.score},
                {"log", r.log}};
}

bool RoundRecordJson::Read(const json& o, RoundRecord& r, std::string& error) {
    if (!o.is_object()) {
        error = "the round must be a JSON object";
        return false;
    }
    // Values gather in a local record, so a failure halfway leaves the caller's `r` as it was.
    RoundRecord read;
    std::string seed, start;
    std::int64_t round = 0, coins = 0, frames = 0, score = 0;
    if (!ReadText(o, "version", 32, read.version, error)) return false;
    if (!IsVersion(read.version)) {
        error = "\"version\" must be a version number like 1.0.0";
        return false;
    }
    if (!ReadWhole(o, "round", 1, LargestExactInteger, round, error)) return false;
    // A seed over 16 bytes fails here with the length error; a shorter one passes and is refused
    // by ReadSeed.
    if (!ReadText(o, "seed", 16, seed, error)) return false;
    if (!ReadSeed(seed, read.seed)) {
        error = "\"seed\" must be 16 hexadecimal digits (0-9, a-f)";
        return false;
    }
    if (!ReadWhole(o, "coins", 0, std::numeric_limits<int>::max(), coins, error)) return false;
    if (!ReadText(o, "start", 3, start, error)) return false;
    if (start != "tap" && start != "key") {
        error = "\"start\" must be \"tap\" or \"key\"";
        return false;
    }
    if (!ReadWhole(o, "frames", 1, RoundLimits::MaxFrames, frames, error)) return false;
    // The record's score is 64 bits wide, but only values up to the largest int are accepted.
    if (!ReadWhole(o, "score", 0, std::numeric_limits<int>::max(), score, error)) return false;
    if (!ReadText(o, "log", RoundLimits::MaxLogBytes, read.log, error)) return false;
    read.round = round;
    // The ranges checked above make the narrowing casts here and for the frames lossless.
    read.coins = static_cast<int>(coins);
    read.start = start == "key" ? RoundRecord::Start::Key : RoundRecord::Start::Tap;
    read.frames = static_cast<int>(frames);
    read.score = score;
    r = std::move(read);
    return true;
}
