#pragma once
#include "engine/core/Behaviour.h"

class Penguin;

// The demo's stand-in for the board: walks the penguin along the floor row and back, turning at either
// end; a click, a tap, Space or the pad's A button turns it at once.
class DemoWalker : public engine::Behaviour {
  public:
    Penguin* penguin = nullptr;
    float speed = 5.0f;      // world units a second, along the row
    float halfRange = 7.5f;  // how far from the row's middle the penguin's middle may go

    int dir() const { return moveDir; }

    void Start() override;
    void Update() override;

  private:
    void Turn(int newDir);
    int moveDir = 1;
};
