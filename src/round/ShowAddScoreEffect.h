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

// The "+ 500" that rises from the penguin and fades out over two seconds of unpaused time.
class ShowAddScoreEffect : public engine::Behaviour {
  public:
    engine::Transform* scoreParent = nullptr;
    ferrow::ObjectPool* scoreTextPool = nullptr;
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

  private:
    engine::Routine ShowScore(engine::Vector3 worldPosition, int score);
};
