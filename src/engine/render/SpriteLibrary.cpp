/*
 * Hands out shared sprites, making each on its first request and finding it by a linear search
 * afterwards. Plain sprites are sliced ones with four zero borders, so both kinds share one store.
 */
#include "engine/render/SpriteLibrary.h"

namespace engine {
namespace {
std::vector<std::unique_ptr<Sprite>>& Store() {
    static std::vector<std::unique_ptr<Sprite>> sprites;
    return sprites;
}
}  // namespace

const Sprite* SpriteLibrary::GetSliced(const std::string& name, Vector2 size, float left, float right, float top,
                                       float bottom) {
    for (const auto& s : Store())
        if (s->name == name && s->size == size && s->borderLeft == left && s->borderRight == right &&
            s->borderTop == top && s->borderBottom == bottom)
            return s.get();
    auto sprite = std::make_unique<Sprite>();
    sprite->name = name;
    sprite->size = size;
    sprite->borderLeft = left;
    sprite->borderRight = right;
    sprite->borderTop = top;
    sprite->borderBottom = bottom;
    // The vector may move its unique_ptrs as it grows, but the sprites themselves stay put, so
    // pointers handed out earlier remain valid.
    Store().push_back(std::move(sprite));
    return Store().back().get();
}

const Sprite* SpriteLibrary::Get(const std::string& name, Vector2 size) { return GetSliced(name, size, 0, 0, 0, 0); }

const std::vector<std::unique_ptr<Sprite>>& SpriteLibrary::all() { return Store(); }

}  // namespace engine
