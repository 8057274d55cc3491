#pragma once

namespace engine {
class DrawList;
class Scene;
class Transform;
}  // namespace engine

namespace engine::ui {

// What the scene's canvases may draw later, gathered while they are hidden: every graphic of every
// canvas, shown or not and however faded, at rest and at each scale its animator takes it through (a
// button's bounce, a pulse). The renderer makes the pictures and texts of the list ahead (behind the
// splash), so showing a popup or pressing a button during play finds them made.
class DrawForesight {
  public:
    // Clears `list` and fills it; the list is marked ahead.
    static void Collect(Scene& scene, DrawList& list);

  private:
    static void Walk(Transform* t, Transform* root, DrawList& list, int depth);
};

}  // namespace engine::ui
