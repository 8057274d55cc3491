#pragma once
#include <string>
#include <vector>

#include "engine/render/DrawCommand.h"
#include "engine/render/Renderer.h"

namespace engine {

// A renderer without pixels: it keeps the last frame's draw commands (and the strings of its text
// runs, which live only through the frame) so a test can look at what would have been drawn.
class RecordingRenderer : public Renderer {
  public:
    void Render(const DrawList& list, const Camera* camera) override;
    // Records like Render; there are no pixels to save, so it logs and returns false.
    bool Screenshot(const DrawList& list, const Camera* camera, const std::string& path) override;

    const std::vector<DrawCommand>& commands() const { return lastCommands; }
    // The text of command i ("" when it is not a text command).
    const std::string& textOf(size_t index) const { return lastTexts[index]; }
    const Camera* camera() const { return lastCamera; }
    int framesRendered() const { return frames; }

  private:
    std::vector<DrawCommand> lastCommands;
    std::vector<std::string> lastTexts;
    const Camera* lastCamera = nullptr;
    int frames = 0;
};

}  // namespace engine
