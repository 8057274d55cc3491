/*
 * Cuts CSV text into string views and turns the pieces into typed cells. Both table builders run
 * through ForEachLine, which checks sizes, splits the lines, takes the first as the header and
 * hands each accepted line to a visitor that builds a row. The views point into the caller's text,
 * so that text must outlive the walk; keys and cells are copied into the rows on the way.
 */
#include "data/CSVReader.h"

#include "engine/app/TextResources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace ferrow {

// The splitters below do not read these expressions and would not follow a change in them, so a
// change of length stops the build here.
static_assert(CSVReader::LINE_SPLIT_RE.size() == 15);
static_assert(CSVReader::SPLIT_RE.size() == 32);

namespace {

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

// "a", CR LF, LF, "b" gives "a", an empty piece and "b". The result holds at least one piece, even
// for an empty text.
std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0, i = 0;
    while (i < text.size()) {
        if (!IsBreak(text[i])) {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        // CR LF and LF CR are one break each; CR CR or LF LF are two.
        bool pair = i + 1 < text.size() && IsBreak(text[i + 1]) && text[i + 1] != text[i];
        i += pair ? 2 : 1;
        start = i;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// In a,"b,c",d the first comma has two quotes after it and splits, the second has one and stays,
// the third has none and splits. The cells keep their quotes.
std::vector<std::string_view> CSVReader::SplitCells(std::string_view line) {
    // A comma splits when an even number of double quotes follows it to the end of the line.
    size_t quotesAfter = 0;
    for (char c : line) quotesAfter += c == '"';
    std::vector<std::string_view> cells;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            --quotesAfter;
        } else if (line[i] == ',' && quotesAfter % 2 == 0) {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.push_back(line.substr(start));
    return cells;
}

// Quotes go before typing, so a quoted "12" becomes the integer 12. Every quote at either end is
// dropped, not just one pair; quotes further in stay.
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
    if (text.size() > MaxTableBytes) {
        engine::Log::Error(
            engine::Format("[CSVReader]{0} : {1} bytes, more than the {2} a table may hold; not read", source,
                           text.size(), MaxTableBytes));
        return;
    }
    const std::vector<std::string_view> lines = SplitLines(text);
    // SplitLines returns at least one piece, so this covers an empty text as well as a lone
    // header.
    if (lines.size() <= 1) return;
    auto fits = [&](const std::vector<std::string_view>& cells, size_t number) {
        if (cells.size() <= MaxCellsPerLine) return true;
        engine::Log::Error(engine::Format("[CSVReader]{0} line {1} : {2} cells, more than {3}; skipped",
                                          source, number, cells.size(), MaxCellsPerLine));
        return false;
    };
    const std::vector<std::string_view> header = SplitCells(lines[0]);
    if (!fits(header, 1)) return;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const std::vector<std::string_view> cells = SplitCells(lines[i]);
        // SplitCells returns at least one cell, so cells[0] exists. Empty lines count in the
        // reported number, which starts at 1 with the header.
        if (cells[0].empty() || !fits(cells, i + 1)) continue;
        visit(header, cells);
    }
}

std::vector<CSVReader::Row> CSVReader::Parse(std::string_view text, std::string_view source) {
    std::vector<Row> rows;
    ForEachLine(text, source,
                [&](const std::vector<std::string_view>& header, const std::vector<std::string_view>& cells) {
                    Row row;
                    // The shorter of the two ends the row: surplus cells are dropped, and a
                    // missing cell has no entry at all. Column names are taken raw, quotes
                    // included.
                    for (size_t j = 0; j < header.size() && j < cells.size(); ++j)
                        row[std::string(header[j])] = CleanCell(cells[j]);
                    rows.push_back(std::move(row));
                });
    return rows;
}

std::map<std::string, CSVReader::Row> CSVReader::ParseWithFirstKey(std::string_view text,
                                                                   std::string_view source) {
    std::map<std::string, Row> table;
    ForEachLine(text, source,
                [&](const std::vector<std::string_view>& header, const std::vector<std::string_view>& cells) {
                    Row row;
                    for (size_t j = 1; j < header.size() && j < cells.size(); ++j)
                        row[std::string(header[j])] = CleanCell(cells[j]);
                    // A repeated key replaces the whole earlier row; the two are not merged.
                    table[std::string(cells[0])] = std::move(row);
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
