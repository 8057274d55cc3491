#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "round/SkillType.h"

namespace engine {
class SpriteRenderer;
}

// The player character: its run animation, dead pose, skill effects and facing. The board moves it.
class Penguin : public engine::Behaviour {
  public:
    // The penguin's size in world units at scale 1.
    static constexpr engine::Vector3 PixelSize{4.65f, 4.0f, 0.01f};

    engine::SpriteRenderer* sprRenderer = nullptr;
    engine::SpriteRenderer* skillEffectSpeed = nullptr;
    engine::SpriteRenderer* skillEffectShield = nullptr;
    std::vector<const engine::Sprite*> penguinAniSprites;  // 0, 1, 2: run poses; 3: dead pose

    bool isLive = true;
    int dir = 1;
    int aniFrameIdx = 0;
    std::array<int, 4> animationSpriteFrame{0, 1, 2, 1};
    bool isPause = false;

    bool IsLive() const { return isLive; }
    void Pause() { isPause = true; }
    void Resume() { isPause = false; }
    engine::Vector3 GetSize() const;
    void Init();
    void StartAni();
    void SetDir(int newDir);
    void SetActiveSkillEffect(SkillType skillType, bool isActiveEffect);
    void Die();

  private:
    engine::Routine Animation();
    void ShowSprite(int spriteIndex);
};
