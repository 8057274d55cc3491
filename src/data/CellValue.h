#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ferrow {

// One cell of a CSV table: a 32-bit integer, a 32-bit float or text.
using CellValue = std::variant<int, float, std::string>;

// A cell as the player sees it: 7 for the integer 7, 1.5 for the float 1.5, text unchanged.
std::string CellText(const CellValue& value);

// Reads a cell's text the way the number parser of the invariant "C" format does. Integers: optional
// white space at both ends and a sign, decimal digits, within 32 bits. Floats: also a decimal point,
// commas as group separators in the whole part, an exponent; only finite values count.
std::optional<int> ParseInt32(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

// The value of a cell's text: an integer if it reads as one, else a float, else the text itself.
CellValue TypedCell(std::string text);

}  // namespace ferrow
