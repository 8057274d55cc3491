/*
 * Turns command-line arguments into AppOptions through one table of rows, which also yields the
 * help text. Parse splits each argument into name and value, looks up the row with Find, decides
 * from the row's value name where the value comes from, and hands it to the row's setter. A setter
 * returns an empty string for success or else the reason, which Parse puts after the option's
 * name. Consistent runs after the last argument, so the order of options that depend on each other
 * does not matter. On failure the fields set by earlier arguments keep their new values.
 */
#include "engine/app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DecimalText.h"
#include "engine/core/LogText.h"

namespace engine {
namespace {

// Parses the option's value into the options; returns an empty string or what was wrong with it.
using Setter = std::function<std::string(std::string_view value, AppOptions& o)>;

// One option. valueName is more than help text: Parse reads it to decide whether the option takes
// no value, may take one or must have one, so changing "X" to "[X]" changes how the command line
// is read.
struct OptionRow {
    const char* name;
    const char* valueName;  // nullptr: a flag without a value; "[X]": a value that may be left out
    const char* help;
    Setter set;
    bool optionalValue() const { return valueName && valueName[0] == '['; }
};

constexpr const char* SeedRange = "expected a whole number from 0 to 4294967295, got ";

std::string Quote(std::string_view v) {
    return LogText::Quote(v);
}

// Accepts only text that is a number from end to end: "12" passes, while "", "12px", " 12" and
// "+12" fail, as does a number too large for T. When "12px" is refused out already holds 12, so
// use it only on true.
template <class T>
bool ReadInteger(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ReadSeed(std::string_view v, std::optional<std::uint32_t>& seed) {
    // Read into a local first, so a refused text leaves seed as it was. The type is unsigned, so
    // "-1" is refused and does not wrap around.
    std::uint32_t n = 0;
    if (!ReadInteger(v, n)) return false;
    seed = n;
    return true;
}

bool ReadSeconds(std::string_view text, double& out) {
    // Reject what it leaves unread, and nan or infinity.
    if (text.empty()) return false;
    auto [end, ec] = DecimalText::Read(text.data(), text.data() + text.size(), out);
    // The finite test matters for nan: a range check such as s <= 0 || s > 1 is false for it and
    // would let it through.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Makes the setter for a text field. It captures only which member to fill, so the table is not
// tied to one AppOptions object. An empty value, as in "--record=", is refused because Consistent
// takes an empty field to mean that the option was not given.
Setter Text(std::string AppOptions::*field) {
    return [field](std::string_view v, AppOptions& o) -> std::string {
        if (v.empty()) return "expected a value, got an empty one";
        o.*field = std::string(v);
        return {};
    };
}

// The value is ignored, as Parse refuses one for a flag before it calls the setter. Giving a flag
// twice changes nothing.
Setter Flag(bool AppOptions::*field) {
    return [field](std::string_view, AppOptions& o) -> std::string {
        o.*field = true;
        return {};
    };
}

// http:// or https://, a host of letters, digits, dots and dashes, an optional :port and path; no user,
// query or fragment.
bool IsServerAddress(std::string_view v) {
    size_t start = 0;
    if (v.rfind("https://", 0) == 0)
        start = 8;
    else if (v.rfind("http://", 0) == 0)
        start = 7;
    else
        return false;
    // The host ends at the first ':' or '/' after the scheme; with neither, it is the whole rest
    // of the text.
    const size_t hostEnd = v.find_first_of(":/", start);
    const std::string_view host =
        v.substr(start, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - start);
    if (host.empty() || host.size() > 253) return false;
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    // Goes on past the host to the port and path. With a user and password in front, the host loop
    // stops at the ':' between them and does not see the '@', which is caught here. Spaces,
    // control characters and bytes outside ASCII are refused too.
    for (size_t i = start; i < v.size(); ++i) {
        const auto c = static_cast<unsigned char>(v[i]);
        if (c <= 0x20 || c >= 0x7f || c == '?' || c == '#' || c == '@' || c == '\\') return false;
    }
    return v.size() <= 512;
}

// Built on the first call and kept until the program ends, so the pointers Find gives out stay
// valid. The order of the rows is the order of the help text.
const std::vector<OptionRow>& Rows() {
    static const std::vector<OptionRow> rows = {
        {"--help", nullptr, "show this help and exit", Flag(&AppOptions::help)},
        {"--version", nullptr, "print the version and exit", Flag(&AppOptions::version)},
        {"--data-dir", "DIR", "keep the save file and leaderboards in DIR", Text(&AppOptions::dataDir)},
        {"--seed", "N", "seed the random generator (0 to 4294967295)",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (!ReadSeed(v, o.seed)) return SeedRange + Quote(v);
             return {};
         }},
        {"--lang", "ko|en", "use Korean or English texts instead of the system language",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v != "ko" && v != "en") return "expected ko or en, got " + Quote(v);
             o.lang = std::string(v);
             return {};
         }},
        {"--window", "WxH", "start with a window of W by H pixels (default 540x960)",
         [](std::string_view v, AppOptions& o) -> std::string {
             // Splits at the first x: "540x960" gives 540 and 960, while "x960" fails on its empty
             // width and "540x960x2" on the rest "960x2".
             size_t x = v.find_first_of("xX");
             int w = 0, h = 0;
             if (x == std::string_view::npos || !ReadInteger(v.substr(0, x), w) ||
                 !ReadInteger(v.substr(x + 1), h))
                 return "expected WxH like 540x960, got " + Quote(v);
             if (w < 64 || h < 64 || w > 16384 || h > 16384)
                 return "width and height must be from 64 to 16384, got " + Quote(v);
             // Stored only once both numbers have passed, so a refused size leaves both fields
             // alone.
             o.windowWidth = w;
             o.windowHeight = h;
             return {};
         }},
        {"--fullscreen", nullptr, "start in full screen (F11 or Alt+Enter toggles)",
         Flag(&AppOptions::fullscreen)},
        {"--mute", nullptr, "silence this run (the game's sound option stays as it is)",
         Flag(&AppOptions::mute)},
        {"--renderer", "auto|gl|gles2|software",
         "draw with SDL's OpenGL, OpenGL ES 2 or software renderer; auto (the default) takes the software "
         "one "
         "where OpenGL would run on the processor",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v == "auto")
                 o.renderer = RendererChoice::Automatic;
             else if (v == "gl")
                 o.renderer = RendererChoice::Gl;
             else if (v == "gles2")
                 o.renderer = RendererChoice::Gles2;
             else if (v == "software")
                 o.renderer = RendererChoice::Software;
             else
                 return "expected auto, gl, gles2 or software, got " + Quote(v);
             return {};
         }},
        {"--headless", nullptr, "run without a window and without sound", Flag(&AppOptions::headless)},
        {"--frames", "N", "quit after N logic frames",
         [](std::string_view v, AppOptions& o) -> std::string {
             std::int64_t n = 0;
             if (!ReadInteger(v, n) || n < 1) return "expected a whole number of at least 1, got " + Quote(v);
             o.frames = n;
             return {};
         }},
        {"--fixed-dt", "S", "make every frame exactly S seconds of game time (deterministic runs)",
         [](std::string_view v, AppOptions& o) -> std::string {
             double s = 0;
             if (!ReadSeconds(v, s) || s <= 0 || s > 1)
                 return "expected seconds above 0 and at most 1, got " + Quote(v);
             o.fixedDt = s;
             return {};
         }},
        {"--script", "FILE", "play the input script FILE (one '<seconds> <action> [args]' a line)",
         Text(&AppOptions::script)},
        {"--trace", "FILE", "write the game's events to FILE as JSON lines", Text(&AppOptions::trace)},
        {"--screenshot", "FILE", "save the last frame as a PNG (also with --headless)",
         Text(&AppOptions::screenshot)},
        {"--scene", "NAME", "start with the scene NAME instead of the game (see Scenes below)",
         Text(&AppOptions::scene)},
        {"--list-scenes", nullptr, "print the scenes --scene can start, one a line, and exit",
         Flag(&AppOptions::listScenes)},
        {"--ads", "house|none", "show the game's own advertisements or none (default house)",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v != "house" && v != "none") return "expected house or none, got " + Quote(v);
             o.ads = std::string(v);
             return {};
         }},
        {"--check-store-version", nullptr, "look up the version published in the store, print it and exit",
         Flag(&AppOptions::checkStoreVersion)},
        {"--autoplay", "[SEED]",
         "a bot plays the game through its taps and keys (a demo in a window; with --headless and "
         "--fixed-dt a reproducible run); SEED seeds the run as --seed does",
         [](std::string_view v, AppOptions& o) -> std::string {
             // Set whatever the value, since a bare "--autoplay" arrives with an empty one and is
             // complete. The seed goes into a field of its own so that Consistent can compare it
             // with --seed.
             o.autoplay = true;
             if (!v.empty() && !ReadSeed(v, o.autoplaySeed)) return SeedRange + Quote(v);
             return {};
         }},
        {"--record", "FILE", "with --autoplay: write the bot's taps and keys to FILE as an input script",
         Text(&AppOptions::record)},
        {"--scores", "URL|none",
         "play on the online leaderboard of the score server at URL (http(s)://host[:port]), or on the local "
         "one",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v == "none") {
                 o.scores = "none";
                 return {};
             }
             // Trailing slashes go before the check, so an address typed with or without them is
             // stored alike. A scheme with no host loses its slashes here too and is then refused.
             // The message quotes the text as it was typed.
             std::string address(v);
             while (!address.empty() && address.back() == '/') address.pop_back();
             if (!IsServerAddress(address))
                 return "expected none or an address like https://scores.example.org, got " + Quote(v);
             o.scores = address;
             return {};
         }},
    };
    return rows;
}

const OptionRow* Find(std::string_view name) {
    for (const auto& row : Rows())
        if (name == row.name) return &row;
    return nullptr;
}

// What each option says alone is checked as it is read; what two of them say together, here.
bool Consistent(AppOptions& o, std::string& error) {
    if (o.autoplay && !o.script.empty()) {
        error = "--autoplay: the bot plays the input, so it cannot go with --script";
        return false;
    }
    if (!o.record.empty() && !o.autoplay) {
        error = "--record: records the bot's input, so it needs --autoplay";
        return false;
    }
    // Seeds 7 and 7 agree, 7 and 8 are refused. When only the bot's seed was given it is copied,
    // so seed holds the run's seed either way.
    if (o.autoplaySeed) {
        if (o.seed && *o.seed != *o.autoplaySeed) {
            error = "--autoplay: the seed " + std::to_string(*o.autoplaySeed) + " differs from --seed " +
                    std::to_string(*o.seed);
            return false;
        }
        o.seed = o.autoplaySeed;
    }
    return true;
}

}  // namespace

// name and value are views into args, so a setter has to copy what it keeps: the list the argc
// overload builds is gone once that returns.
bool CommandLine::Parse(const std::vector<std::string>& args, AppOptions& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg, value;
        bool inlineValue = false;
        if (arg.substr(0, 2) == "--") {
            // Split at the first '=' only, so "--data-dir=a=b" gives the value "a=b".
            if (size_t eq = arg.find('='); eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                value = arg.substr(eq + 1);
                inlineValue = true;
            }
        }
        const OptionRow* row = Find(name);
        if (!row) {
            error = arg.substr(0, 1) == "-" ? LogText::Escape(name) + ": unknown option (try --help)"
                                            : Quote(arg) + ": unexpected argument (try --help)";
            return false;
        }
        if (!row->valueName) {
            if (inlineValue) {
                error = std::string(name) + ": takes no value";
                return false;
            }
        } else if (!inlineValue && row->optionalValue()) {
            // The value may be left out: the next argument is it only when it is no option.
            if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-') value = args[++i];
        } else if (!inlineValue) {
            // A required value is the next argument whatever it looks like, so "--seed -1" reaches
            // the setter and gets the message about the range.
            if (i + 1 >= args.size()) {
                error = std::string(name) + ": missing value " + row->valueName;
                return false;
            }
            value = args[++i];
        }
        if (std::string why = row->set(value, options); !why.empty()) {
            error = std::string(name) + ": " + why;
            return false;
        }
    }
    return Consistent(options, error);
}

bool CommandLine::Parse(int argc, const char* const* argv, AppOptions& options, std::string& error) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args, options, error);
}

std::string CommandLine::HelpText() {
    std::string text = "Usage: iceberry [options]\n\nOptions:\n";
    for (const auto& row : Rows()) {
        std::string left = std::string("  ") + row.name;
        if (row.valueName) left += std::string(" ") + row.valueName;
        // Lines the help up at column 24. "  --check-store-version" has 23 characters and gets one
        // space; a left part of 24 or more gets two, so that it does not run into its help.
        if (left.size() < 24)
            left.resize(24, ' ');
        else
            left += "  ";
        text += left + row.help + "\n";
    }
    return text;
}

}  // namespace engine
