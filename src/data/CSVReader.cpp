#include "data/CSVReader.h"

#include <regex>

#include "engine/app/TextResources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace ferrow {

static_assert(CSVReader::LINE_SPLIT_RE.size() == 15);
static_assert(CSVReader::SPLIT_RE.size() == 32);

namespace {

const std::regex& LineSplit() {
    static const std::regex re(CSVReader::LINE_SPLIT_RE.begin(), CSVReader::LINE_SPLIT_RE.end(),
                               std::regex::ECMAScript);
    return re;
}

const std::regex& CellSplit() {
    static const std::regex re(CSVReader::SPLIT_RE.begin(), CSVReader::SPLIT_RE.end(),
                               std::regex::ECMAScript);
    return re;
}

// Every piece between the matches, empty pieces and the last one included.
std::vector<std::string> Split(std::string_view text, const std::regex& re) {
    std::vector<std::string> pieces;
    auto from = text.begin();
    for (std::cregex_iterator it(text.data(), text.data() + text.size(), re), end; it != end; ++it) {
        auto at = text.begin() + it->position(0);
        pieces.emplace_back(from, at);
        from = at + it->length(0);
    }
    pieces.emplace_back(from, text.end());
    return pieces;
}

bool FitsExpression(std::string_view line, size_t number, std::string_view source) {
    if (line.size() <= CSVReader::MaxLineLength) return true;
    engine::Log::Error(engine::Format("[CSVReader]{0} line {1} : longer than {2} characters, skipped", source,
                                      number, CSVReader::MaxLineLength));
    return false;
}

}  // namespace

CellValue CSVReader::CleanCell(std::string_view cell) {
    while (!cell.empty() && TRIM_CHARS.find(cell.front()) != std::string_view::npos) cell.remove_prefix(1);
    while (!cell.empty() && TRIM_CHARS.find(cell.back()) != std::string_view::npos) cell.remove_suffix(1);
    std::string text;
    text.reserve(cell.size());
    for (char c : cell)
        if (c != '\\') text += c;
    return TypedCell(std::move(text));
}

void CSVReader::ForEachLine(std::string_view text, std::string_view source, const LineVisitor& visit) {
    const std::vector<std::string> lines = Split(text, LineSplit());
    if (lines.size() <= 1) return;
    if (!FitsExpression(lines[0], 1, source)) return;
    const std::vector<std::string> header = Split(lines[0], CellSplit());
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty() || !FitsExpression(lines[i], i + 1, source)) continue;
        const std::vector<std::string> cells = Split(lines[i], CellSplit());
        if (cells.empty() || cells[0].empty()) continue;
        visit(header, cells);
    }
}

std::vector<CSVReader::Row> CSVReader::Parse(std::string_view text, std::string_view source) {
    std::vector<Row> rows;
    ForEachLine(text, source,
                [&](const std::vector<std::string>& header, const std::vector<std::string>& cells) {
                    Row row;
                    for (size_t j = 0; j < header.size() && j < cells.size(); ++j)
                        row[header[j]] = CleanCell(cells[j]);
                    rows.push_back(std::move(row));
                });
    return rows;
}

std::map<std::string, CSVReader::Row> CSVReader::ParseWithFirstKey(std::string_view text,
                                                                   std::string_view source) {
    std::map<std::string, Row> table;
    ForEachLine(text, source,
                [&](const std::vector<std::string>& header, const std::vector<std::string>& cells) {
                    Row row;
                    for (size_t j = 1; j < header.size() && j < cells.size(); ++j)
                        row[header[j]] = CleanCell(cells[j]);
                    table[cells[0]] = std::move(row);
                });
    return table;
}

std::vector<CSVReader::Row> CSVReader::Read(std::string_view file) {
    return Parse(engine::TextResources::Load(file), file);
}

std::map<std::string, CSVReader::Row> CSVReader::ReadWithFirstKey(std::string_view file) {
    return ParseWithFirstKey(engine::TextResources::Load(file), file);
}

}  // namespace ferrow
