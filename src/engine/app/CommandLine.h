#pragma once
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"

namespace engine {

// The program's command line. Each option is one row of a table (name, value, help and how it sets
// AppOptions), so adding an option is adding a row in CommandLine.cpp and a field in AppOptions.
class CommandLine {
  public:
    // Reads the arguments after the program name. On a bad argument returns false with a one-line
    // error naming the option ("--window: expected WxH like 540x960, got 'big'").
    static bool Parse(const std::vector<std::string>& args, AppOptions& options, std::string& error);
    static bool Parse(int argc, const char* const* argv, AppOptions& options, std::string& error);
    // The --help text, one option a line.
    static std::string HelpText();
};

}  // namespace engine
