// The CSV reader on any text: it must never crash, and every row it keeps has a non-empty key.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/CSVReader.h"
#include "engine/core/Log.h"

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
    return 0;
}
