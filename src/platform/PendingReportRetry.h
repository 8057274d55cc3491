#pragma once
#include "engine/core/Behaviour.h"

class LeaderboardServices;

// Gives the game services a chance, every frame, to store or send what waits: the local reports the
// database refused (another program held its lock), the online rounds not sent yet. They go as soon as
// they can, without the player doing more.
class PendingReportRetry : public engine::Behaviour {
  public:
    LeaderboardServices* services = nullptr;  // wired by the desktop start-up; unset: nothing to do

  protected:
    void Update() override;
};
