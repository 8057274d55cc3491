#pragma once
#include <string>

namespace engine {

class Camera;
class DrawList;

// Draws a frame's draw list. The SDL backend draws with SDL_Renderer (into the window, or into a
// surface for headless pictures); the headless one keeps the list for tests.
class Renderer {
  public:
    virtual ~Renderer() = default;
    // Draws the sorted list through the camera and shows it. Without a camera only the bars' colour shows.
    virtual void Render(const DrawList& list, const Camera* camera) = 0;
    // Draws the list as Render does and saves the picture as a PNG instead of showing it; false (and a
    // log line) when there are no pixels to save or the file cannot be written.
    virtual bool Screenshot(const DrawList& list, const Camera* camera, const std::string& path) = 0;
    // What may be drawn later (DrawList::ahead), to be made ahead of its first draw, a little each frame;
    // the list is copied. Nothing by default.
    virtual void Prepare(const DrawList& list, const Camera* camera) {
        (void)list;
        (void)camera;
    }
};

}  // namespace engine
