#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/CellValue.h"

namespace ferrow {

// Turns a comma-separated text resource into tables of typed cells. Line 1 names the columns. A comma
// inside a cell in double quotes does not split it; the quotes at both ends of a value cell and every
// backslash are dropped. Empty lines and lines with an empty first cell are skipped.
class CSVReader {
  public:
    using Row = std::map<std::string, CellValue>;

    // The expressions are ECMAScript: a line break is CR LF, LF CR, LF or CR, tried in this order; a
    // comma splits only where an even number of double quotes follows it up to the end of the line.
    // SplitLines and SplitCells give exactly what they give, in one pass (an expression engine looks
    // ahead to the end of the line at every comma: a long line of commas took seconds).
    static constexpr std::string_view LINE_SPLIT_RE = "\\r\\n|\\n\\r|\\n|\\r";
    static constexpr std::string_view SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
    static constexpr std::string_view TRIM_CHARS = "\"";
    // A table is a few kilobytes of texts; one far larger, or a line of more cells than any table has
    // columns, is refused with an error line instead of slowing the start down.
    static constexpr std::size_t MaxTableBytes = 4u << 20;
    static constexpr std::size_t MaxCellsPerLine = 1024;

    // Rows of the text resource `file` (a name without extension), each a map of column name to cell.
    static std::vector<Row> Read(std::string_view file);
    // Rows by their first cell, taken as it stands; the first column is not in the row maps.
    static std::map<std::string, Row> ReadWithFirstKey(std::string_view file);

    // The same on a text; `source` names it in error lines.
    static std::vector<Row> Parse(std::string_view text, std::string_view source = "text");
    static std::map<std::string, Row> ParseWithFirstKey(std::string_view text,
                                                        std::string_view source = "text");

    // A value cell: outer double quotes and every backslash removed, then typed.
    static CellValue CleanCell(std::string_view cell);

    // Every piece between the breaks (LINE_SPLIT_RE) or the splitting commas (SPLIT_RE), empty pieces
    // and the last one included.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitCells(std::string_view line);

  private:
    using LineVisitor = std::function<void(const std::vector<std::string_view>& header,
                                           const std::vector<std::string_view>& cells)>;
    static void ForEachLine(std::string_view text, std::string_view source, const LineVisitor& visit);
};

}  // namespace ferrow
