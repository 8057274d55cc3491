// What reads a round from outside: the score server's reader of a sent round (any JSON text), and the
// game's reader of its online player file. Neither may crash; a round read is written and read again to
// the same round, and so is a player file.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/OnlinePlayer.h"
#include "scores/RoundLimits.h"
#include "scores/RoundRecordJson.h"

namespace {
bool Same(const RoundRecord& a, const RoundRecord& b) {
    return a.version == b.version && a.seed == b.seed && a.coins == b.coins && a.start == b.start &&
           a.frames == b.frames && a.score == b.score && a.log == b.log && a.round == b.round;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    RoundRecord round;
    std::string error;
    if (!doc.is_discarded() && RoundRecordJson::Read(doc, round, error)) {
        if (round.log.size() > RoundLimits::MaxLogBytes || round.frames < 1 ||
            round.frames > RoundLimits::MaxFrames)
            __builtin_trap();
        RoundRecord again;
        const nlohmann::json written = nlohmann::json::parse(RoundRecordJson::Write(round).dump());
        if (!RoundRecordJson::Read(written, again, error) || !Same(round, again)) __builtin_trap();
    } else if (error.empty() && !doc.is_discarded()) {
        __builtin_trap();  // a refusal always says why
    }
    if (auto player = OnlinePlayer::FromJson(text)) {
        auto again = OnlinePlayer::FromJson(player->ToJson());
        if (!again || again->id != player->id || again->secret != player->secret ||
            again->nextRound != player->nextRound || again->server != player->server)
            __builtin_trap();
    }
    return 0;
}
