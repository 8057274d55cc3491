#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace ferrow {

// Fills the text label on its object with the text of `key` in the current locale, once, as soon as
// the start-up has settled the locale (it waits for that frame by frame). Later locale changes do not
// update it.
class LocalizedText : public engine::Behaviour {
  public:
    std::string key;

    void Start() override;

  private:
    engine::Routine Apply();
};

}  // namespace ferrow
