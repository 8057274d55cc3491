#pragma once
#include "engine/app/Clipboard.h"

namespace engine {

// The system clipboard through SDL (needs the video subsystem).
class SdlClipboard : public Clipboard {
  public:
    bool SetText(const std::string& text) override;
    std::string GetText() override;
};

}  // namespace engine
