#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "screens/PopupUI.h"

namespace engine::ui {
class Button;
}

// The pause popup: one resume button. The round controller closes it when it resumes the round.
class InGamePausePopupUI : public PopupUI {
  public:
    using ActionCallback = std::function<void()>;
    static constexpr std::string_view ClassName = "InGamePausePopupUI";
    std::string_view className() const override { return ClassName; }

    engine::ui::Button* resumeButton = nullptr;
    engine::Event<> resumeButtonEvt;

  protected:
    void Awake() override;
};
