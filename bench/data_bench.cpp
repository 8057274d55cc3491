// How long the start-up's table read and a save take.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "data/CSVReader.h"
#include "data/SaveDatas.h"
#include "data/SaveLoadJson.h"
#include "engine/app/TextResources.h"
#include "engine/core/Log.h"

namespace {

void ParseLanguageTable(benchmark::State& state) {
    const std::string text = engine::TextResources::Load("language");
    if (text.empty()) state.SkipWithError("assets/language.csv not found");
    for (auto _ : state) benchmark::DoNotOptimize(ferrow::CSVReader::ParseWithFirstKey(text, "language"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseLanguageTable)->Unit(benchmark::kMicrosecond);

// A table from a replaced asset folder made to be slow: 50 lines of 4,090 commas with quotes among
// them. One pass per line, so this is about as quick as reading any table of its size.
void ParseCommaHeavyTable(benchmark::State& state) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});  // every line is refused aloud
    std::string text = "key,en\n";
    for (int line = 0; line < 50; ++line)
        text += "k" + std::to_string(line) + ",\"" + std::string(4090, ',') + "\"\n";
    for (auto _ : state) benchmark::DoNotOptimize(ferrow::CSVReader::ParseWithFirstKey(text, "bench"));
    engine::Log::SetSink({});
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseCommaHeavyTable)->Unit(benchmark::kMicrosecond);

void ReadSaveDocument(benchmark::State& state) {
    const std::string text = SaveDatas().ToJson();
    for (auto _ : state) benchmark::DoNotOptimize(SaveDatas::FromJson(text));
}
BENCHMARK(ReadSaveDocument);

// One durable save: temporary file, write, fsync, rename, folder fsync.
void WriteSaveFile(benchmark::State& state) {
    char folder[] = "/tmp/iceberry-bench-XXXXXX";
    if (!::mkdtemp(folder)) state.SkipWithError("no temporary folder");
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    const std::string text = SaveDatas().ToJson();
    for (auto _ : state) ferrow::SaveLoadJson::CreateJsonFile(folder, "savedata", text);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(WriteSaveFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
