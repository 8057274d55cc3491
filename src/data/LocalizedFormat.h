#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Foreseeable.h"
#include "engine/core/Routine.h"

namespace ferrow {

// As LocalizedText, for a text with a number in it: fills the label on its object with the text of `key`
// in the current locale, its "{0}" filled with `value` ("Level {0}" with 4 gives "Level 4"), once the
// locale is settled, and at once when asked ahead (so the renderer makes it before it first shows).
class LocalizedFormat : public engine::Behaviour, public engine::Foreseeable {
  public:
    std::string key;
    int value = 0;

    void Start() override;
    void Foresee() override;

  protected:
    // Filled in at once when the locale is settled already (a label that starts hidden).
    void Awake() override { Foresee(); }

  private:
    engine::Routine Apply();
    void Fill();

    bool filled = false;
};

}  // namespace ferrow
