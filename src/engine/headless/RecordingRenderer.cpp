/*
 * Copies each frame's draw commands and texts into two lists that share an index, replacing those
 * of the frame before.
 */
#include "engine/headless/RecordingRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"

namespace engine {

void RecordingRenderer::Render(const DrawList& list, const Camera* camera) {
    lastCommands.assign(list.items().begin(), list.items().end());
    lastTexts.resize(lastCommands.size());
    for (size_t i = 0; i < lastCommands.size(); ++i) {
        const auto* run = lastCommands[i].text;
        // Commands without text get an empty string, which also wipes what the previous frame left
        // at this index.
        lastTexts[i] = run && run->text ? *run->text : std::string();
    }
    lastCamera = camera;
    ++frames;
}

bool RecordingRenderer::Screenshot(const DrawList& list, const Camera* camera, const std::string& path) {
    Render(list, camera);
    Log::Error("Cannot save the screenshot " + path + ": this renderer draws no pixels");
    return false;
}

}  // namespace engine
