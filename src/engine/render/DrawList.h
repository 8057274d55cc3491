#pragma once
#include <deque>
#include <vector>

#include "engine/render/DrawCommand.h"

namespace engine {

// The frame's draw commands, sorted by layer and order; kept between frames so it allocates only while
// it grows.
class DrawList {
  public:
    DrawList() { commands.reserve(512); }
    void Clear() {
        commands.clear();
        kept.clear();
    }
    void Add(DrawCommand command) {
        command.sequence = static_cast<std::uint32_t>(commands.size());
        command.pose = isPosing;
        command.seldom = isSeldom;
        commands.push_back(command);
    }
    void Sort();
    const std::vector<DrawCommand>& items() const { return commands; }
    size_t size() const { return commands.size(); }

    // A list of what may be drawn later (the renderer makes it ahead): what is invisible now is added too.
    bool ahead() const { return isAhead; }
    void SetAhead(bool value) { isAhead = value; }
    // While on, the commands added are poses of an animation (DrawCommand::pose).
    void SetPosing(bool value) { isPosing = value; }
    bool posing() const { return isPosing; }
    // While on, the commands added come from a canvas shown seldom (DrawCommand::seldom).
    void SetSeldom(bool value) { isSeldom = value; }
    // A copy of the run as it is now, kept with the list: a command made ahead points at it.
    const TextRun* Keep(const TextRun& run) {
        TextRun& copy = kept.emplace_back(run);
        copy.original = &run;
        return &copy;
    }

  private:
    std::vector<DrawCommand> commands;
    std::deque<TextRun> kept;  // a deque: kept runs stay where they are as more are kept
    bool isAhead = false;
    bool isPosing = false;
    bool isSeldom = false;
};

}  // namespace engine
