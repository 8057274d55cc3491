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
    static constexpr std::string_view LINE_SPLIT_RE = "\\r\\n|\\n\\r|\\n|\\r";
    static constexpr std::string_view SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
    static constexpr std::string_view TRIM_CHARS = "\"";
    // The cell expression looks ahead to the end of the line once per comma; a line longer than this
    // is refused (with an error line) rather than risking the expression engine's stack.
    static constexpr std::size_t MaxLineLength = 4096;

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

  private:
    using LineVisitor =
        std::function<void(const std::vector<std::string>& header, const std::vector<std::string>& cells)>;
    static void ForEachLine(std::string_view text, std::string_view source, const LineVisitor& visit);
};

}  // namespace ferrow
