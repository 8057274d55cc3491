/*
 * Keeps the scene's drawables without duplicates and has each add its commands to a list that is
 * then sorted.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/render/Drawable.h"

namespace engine {

void RenderWorld::Register(Drawable* d) {
    if (std::find(drawables.begin(), drawables.end(), d) == drawables.end()) drawables.push_back(d);
}

void RenderWorld::Unregister(Drawable* d) { drawables.erase(std::remove(drawables.begin(), drawables.end(), d), drawables.end()); }

void RenderWorld::Collect(DrawList& list) {
    list.Clear();
    // Registration order decides which of two drawables with equal layer and order draws first.
    for (Drawable* d : drawables) d->CollectDraws(list);
    list.Sort();
}

}  // namespace engine
