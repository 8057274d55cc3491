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
