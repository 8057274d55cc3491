#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine
namespace ferrow {
class ObjectPool;
}

class Penguin;

// The "+ 500" that rises from the penguin and fades out over two seconds of unpaused time.
//
// Late in a round several scores float at once. So that each stays readable and none hides what falls
// onto the penguin, a text is laid out from the point it is given: beside the penguin, on the side it runs
// away from (where the catch was), level with its body rather than in the air above its head where the
// bombs come down; and stepped up from any text still floating where it would land, so no two overlap.
class ShowAddScoreEffect : public engine::Behaviour {
  public:
    engine::Transform* scoreParent = nullptr;
    ferrow::ObjectPool* scoreTextPool = nullptr;
    // The penguin the texts are laid out beside (none: each text rises from the point it is given).
    const Penguin* penguin = nullptr;
    std::vector<engine::ui::Text*> scoreTexts;  // the labels on screen now
    bool isPause = false;
    // As many as its pool holds (the round's builder makes it this large).
    static constexpr int ScoresAtOnce = 16;

    void Init();
    void ShowAddScore(engine::Vector3 worldPosition, int score);
    void Pause() { isPause = true; }
    void Resume() { isPause = false; }

  protected:
    void Awake() override;

    // Where a text of that score given at that point starts: beside the penguin and clear of the texts
    // floating now.
    engine::Vector3 StartOf(engine::Vector3 worldPosition, int score) const;

  private:
    engine::Routine ShowScore(engine::Vector3 worldPosition, int score);
    // A text's size in world units, from its characters and the template's letters.
    engine::Vector3 BoxOf(int characters) const;
};
