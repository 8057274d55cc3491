#pragma once

namespace engine {

// A component that fills in what its object shows only when the object is first shown (a localized
// label's text), and can do it when asked instead, so what the object will show is known (and made by
// the renderer) while it is still hidden.
class Foreseeable {
  public:
    virtual ~Foreseeable() = default;
    // Fills in now what would be filled in when shown; nothing when that is not known yet.
    virtual void Foresee() = 0;
};

}  // namespace engine
