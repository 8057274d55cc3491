#pragma once
#include "engine/core/Behaviour.h"

class LocalGameServices;

// Gives the local game services a chance, every frame, to store the reports the database refused
// (another program held its lock): they go in as soon as it lets them, without the player doing more.
class PendingReportRetry : public engine::Behaviour {
  public:
    LocalGameServices* services = nullptr;  // wired by the desktop start-up; unset: nothing to do

  protected:
    void Update() override;
};
