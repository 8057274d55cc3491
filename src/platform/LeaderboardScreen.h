#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "platform/GameServicesPackage.h"
#include "platform/LocalizedLabels.h"

class LocalGameServices;
namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// The desktop's leaderboard screen: an in-game overlay listing the top 10 of a leaderboard for today,
// this week or all time (tabs), closed with its button or Escape. It takes every click while open.
class LeaderboardScreen : public engine::Behaviour {
  public:
    static constexpr int SortingOrder = 29000;
    static constexpr int Rows = 10;

    // Wired by whoever places the screen, before it wakes; the screen becomes the services' screen.
    LocalGameServices* services = nullptr;

    void Open(const std::string& leaderboardName, LeaderboardTimeScope timeScope);
    void Close();
    bool isOpen() const;
    LeaderboardTimeScope scope() const { return timeScope; }

    // For tests and scripts: the tab buttons, the close button, the row labels.
    engine::ui::Button* tabButton(LeaderboardTimeScope scope) const { return tabs[static_cast<int>(scope)]; }
    engine::ui::Button* closeButton() const { return close; }
    const engine::ui::Text* scoreLabel(int row) const { return rowScore[static_cast<size_t>(row)]; }
    const engine::ui::Text* playerLabel(int row) const { return rowPlayer[static_cast<size_t>(row)]; }
    const engine::ui::Text* emptyLabel() const { return empty; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void Build();
    void ShowScope(LeaderboardTimeScope scope);

    std::string name;
    LeaderboardTimeScope timeScope = LeaderboardTimeScope::AllTime;
    engine::GameObject* root = nullptr;
    std::array<engine::ui::Button*, 3> tabs{};
    std::array<engine::ui::Image*, 3> tabImages{};
    std::array<engine::ui::Text*, Rows> rowRank{};
    std::array<engine::ui::Text*, Rows> rowPlayer{};
    std::array<engine::ui::Text*, Rows> rowScore{};
    engine::ui::Text* empty = nullptr;
    engine::ui::Button* close = nullptr;
    LocalizedLabels labels;
};
