// The save document reader on any text: it must never crash, and whatever it accepts is written back
// and read again to the same values, with no member refused the second time.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/SaveDatas.h"
#include "data/UtcClock.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    UtcClock::SetSource([] { return std::int64_t{639336240000000000}; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto doc = SaveDatas::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!doc) return 0;
    (void)doc->GetRemainingSecondsShowAD();
    auto again = SaveDatas::FromJson(doc->ToJson());
    if (!again || !again->refusedMembers().empty() || again->isSoundOn != doc->isSoundOn ||
        again->isTutorialOn != doc->isTutorialOn || again->bestScore != doc->bestScore ||
        again->gameItemCount != doc->gameItemCount || again->lastWatchADTime != doc->lastWatchADTime ||
        again->gameClearCountForAD != doc->gameClearCountForAD ||
        again->isAbsoluteReportScoreToLeaderboard != doc->isAbsoluteReportScoreToLeaderboard)
        __builtin_trap();
    return 0;
}
