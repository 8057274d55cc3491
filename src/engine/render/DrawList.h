#pragma once
#include <vector>

#include "engine/render/DrawCommand.h"

namespace engine {

// The frame's draw commands, sorted by layer and order; kept between frames so it allocates only while
// it grows.
class DrawList {
  public:
    DrawList() { commands.reserve(512); }
    void Clear() { commands.clear(); }
    void Add(DrawCommand command) {
        command.sequence = static_cast<std::uint32_t>(commands.size());
        commands.push_back(command);
    }
    void Sort();
    const std::vector<DrawCommand>& items() const { return commands; }
    size_t size() const { return commands.size(); }

    // A list of what may be drawn later (the renderer makes it ahead): what is invisible now is added too.
    bool ahead() const { return isAhead; }
    void SetAhead(bool value) { isAhead = value; }

  private:
    std::vector<DrawCommand> commands;
    bool isAhead = false;
};

}  // namespace engine
