#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

// The first scene's start-up: picks the locale from the system language ("ko" for Korean, "en" for
// everything else), hands it to the localization manager and lets the localized texts fill in, loads the
// save file (or writes one with the defaults), starts the advertising package and, once it is ready, loads
// the scene "main" on top of the first one. Everything "main" needs at its start is ready by then.
class Initializer : public engine::Behaviour {
  public:
    static constexpr const char* MainSceneName = "main";

    std::string localeCode;

  protected:
    void Awake() override;

  private:
    engine::Routine Load();
    void LoadSaveDatas();
};
