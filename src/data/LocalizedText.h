#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Foreseeable.h"
#include "engine/core/Routine.h"

namespace ferrow {

// Fills the text label on its object with the text of `key` in the current locale, once, as soon as
// the start-up has settled the locale (it waits for that frame by frame). Later locale changes do not
// update it.
class LocalizedText : public engine::Behaviour, public engine::Foreseeable {
  public:
    std::string key;

    void Start() override;
    // Fills the label in at once when the locale is settled (a hidden popup's text, made ahead).
    void Foresee() override;

  private:
    engine::Routine Apply();
};

}  // namespace ferrow
