/*
 * Makes text printable by walking it one character at a time: printable ASCII and accepted UTF-8
 * sequences are copied, other bytes are escaped. Escape and Quote share one loop, where a zero
 * quote means no quotes.
 */
#include "engine/core/LogText.h"

#include <cstdio>

namespace engine {
namespace {

// Length of the well-formed UTF-8 sequence at the start of `text` that a terminal shows as one printable
// character, or 0 when the first byte must be escaped (ASCII is handled by the caller).
std::size_t PrintableSequence(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    // Leads 0x80 to 0xC1 give 0: they are continuation bytes or could only start overlong forms.
    // Leads above 0xF4 get length 3 here and are refused by the next check.
    std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    if (lead == 0xC2 && byte(1) < 0xA0) return 0;   // C1 controls, U+0080 to U+009F
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
    if (lead == 0xED && byte(1) >= 0xA0) return 0;  // UTF-16 surrogates
    if (lead == 0xF0 && byte(1) < 0x90) return 0;   // overlong
    if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // beyond U+10FFFF
    return length;
}

void AppendEscaped(std::string& out, char c, char quote) {
    switch (c) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\\':
            out += "\\\\";
            return;
        default:
            break;
    }
    if (quote && c == quote) {
        out += '\\';
        out += c;
        return;
    }
    // Holds a backslash, x, two digits and the terminator. The cast to unsigned char keeps a
    // negative char from printing as more than two digits.
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    out += hex;
}

std::string Escaped(std::string_view text, std::size_t limit, char quote) {
    std::string out;
    if (quote) out += quote;
    std::size_t shown = 0, i = 0;
    // The limit counts characters of the input, so an escape or a multi-byte sequence counts as
    // one, is never cut in half, and can make the output longer than the limit.
    while (i < text.size() && shown < limit) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != static_cast<unsigned char>(quote)) {
            out += text[i++];
        } else if (std::size_t n = c >= 0x80 ? PrintableSequence(text.substr(i)) : 0; n > 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            // Consumes a single byte, so reading resumes right after a bad lead: the bytes E2 41
            // become \xE2 and then A.
            AppendEscaped(out, text[i++], quote);
        }
        ++shown;
    }
    // Quoting "abcdef" with a limit of 3 gives 'abc...' (6 bytes).
    if (i < text.size()) out += "...";
    if (quote) out += quote;
    if (i < text.size()) out += " (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace

std::string LogText::Escape(std::string_view text, std::size_t limit) {
    return Escaped(text, limit, '\0');
}

std::string LogText::Quote(std::string_view text, std::size_t limit) {
    return Escaped(text, limit, '\'');
}

}  // namespace engine
