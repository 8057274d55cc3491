#pragma once
#include <string>

#include "engine/app/ScriptAction.h"

namespace engine {

// Writes input-script lines as InputScript reads them: the time with four decimals (a tenth of a
// millisecond, far finer than a frame), the action's name and its values; a point's coordinates are
// written as the shortest text that reads back as the very same float, so a point recorded from a real
// window lands on exactly the same spot when played again.
class ScriptWriter {
  public:
    // Appends one line (with its '\n') for the action.
    static void Append(std::string& out, const ScriptAction& action);
};

}  // namespace engine
