// The CSV reader on any text: it must never crash, every row it keeps has a non-empty key, and its
// one-pass splits give what the documented expressions give (checked on short texts, where the
// expression engine is quick and safe).
#include <cstddef>
#include <cstdint>
#include <regex>
#include <string_view>
#include <vector>

#include "data/CSVReader.h"
#include "engine/core/Log.h"

namespace {

bool SameAsExpression(const std::vector<std::string_view>& pieces, std::string_view text,
                      const std::regex& re) {
    size_t n = 0;
    auto from = text.begin();
    for (std::cregex_iterator it(text.data(), text.data() + text.size(), re), end; it != end; ++it, ++n) {
        auto at = text.begin() + it->position(0);
        if (n >= pieces.size() || pieces[n] != std::string_view(&*from, static_cast<size_t>(at - from)))
            return false;
        from = at + it->length(0);
    }
    return n + 1 == pieces.size() && pieces[n] == text.substr(static_cast<size_t>(from - text.begin()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& row : ferrow::CSVReader::Parse(text, "fuzz"))
        for (const auto& [column, cell] : row) (void)ferrow::CellText(cell);
    for (const auto& [key, row] : ferrow::CSVReader::ParseWithFirstKey(text, "fuzz")) {
        if (key.empty()) __builtin_trap();
        for (const auto& [column, cell] : row) (void)ferrow::CellText(cell);
    }
    if (size <= 256) {
        static const std::regex lineBreak(ferrow::CSVReader::LINE_SPLIT_RE.begin(),
                                          ferrow::CSVReader::LINE_SPLIT_RE.end());
        static const std::regex comma(ferrow::CSVReader::SPLIT_RE.begin(), ferrow::CSVReader::SPLIT_RE.end());
        const auto lines = ferrow::CSVReader::SplitLines(text);
        if (!SameAsExpression(lines, text, lineBreak)) __builtin_trap();
        for (auto line : lines)
            if (!SameAsExpression(ferrow::CSVReader::SplitCells(line), line, comma)) __builtin_trap();
    }
    return 0;
}
