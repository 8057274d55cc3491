#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/render/Drawable.h"

namespace engine {

void RenderWorld::KeepRoom() {
    ++made;
    // Doubling, so a scene of many drawables is not copied once a drawable while it is built.
    if (drawables.capacity() < made) drawables.reserve(std::max(made, 2 * drawables.capacity()));
}

void RenderWorld::ReleaseRoom() {
    if (made > 0) --made;
}

void RenderWorld::Register(Drawable* d) {
    if (std::find(drawables.begin(), drawables.end(), d) == drawables.end()) drawables.push_back(d);
}

void RenderWorld::Unregister(Drawable* d) {
    drawables.erase(std::remove(drawables.begin(), drawables.end(), d), drawables.end());
}

void RenderWorld::Collect(DrawList& list) {
    list.Clear();
    // Registration order decides which of two drawables with equal layer and order draws first.
    for (Drawable* d : drawables) d->CollectDraws(list);
    list.Sort();
}

}  // namespace engine
