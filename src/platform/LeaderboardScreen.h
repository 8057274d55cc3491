#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "platform/LeaderboardServices.h"
#include "platform/LocalizedLabels.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// The game's leaderboard screen: an in-game overlay listing 10 places of a leaderboard for today, this
// week or all time (tabs), closed with its button or Escape. It takes every click while open. On a board
// of many players (the online one) it lists the first places or those around the player (two more
// buttons), marks the player's own row, says while a page is on its way or could not be had, and how
// many of the player's rounds still wait to be sent.
class LeaderboardScreen : public engine::Behaviour {
  public:
    static constexpr int SortingOrder = 29000;
    static constexpr int Rows = 10;

    // Wired by whoever places the screen, before it wakes; the screen becomes the services' screen.
    LeaderboardServices* services = nullptr;

    void Open(const std::string& leaderboardName, LeaderboardTimeScope timeScope);
    void Close();
    bool isOpen() const;
    LeaderboardTimeScope scope() const { return timeScope; }
    LeaderboardView view() const { return currentView; }

    // For tests and scripts: the tab and view buttons, the close button, the row labels, the line that
    // says a page is empty, on its way or not to be had, and the one of the rounds that wait.
    engine::ui::Button* tabButton(LeaderboardTimeScope scope) const { return tabs[static_cast<int>(scope)]; }
    engine::ui::Button* viewButton(LeaderboardView v) const { return views[static_cast<int>(v)]; }
    engine::ui::Button* closeButton() const { return close; }
    const engine::ui::Text* rankLabel(int row) const { return rowRank[static_cast<size_t>(row)]; }
    const engine::ui::Text* scoreLabel(int row) const { return rowScore[static_cast<size_t>(row)]; }
    const engine::ui::Text* playerLabel(int row) const { return rowPlayer[static_cast<size_t>(row)]; }
    bool isYourRow(int row) const { return yours[static_cast<size_t>(row)]; }
    const engine::ui::Text* emptyLabel() const { return empty; }
    const engine::ui::Text* waitingLabel() const { return waitingNote; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void Build();
    void ShowScope(LeaderboardTimeScope scope);
    void ShowView(LeaderboardView v);
    void Request();
    void Show(const LeaderboardPage& page);
    void ShowWaiting();

    std::string name;
    LeaderboardTimeScope timeScope = LeaderboardTimeScope::AllTime;
    LeaderboardView currentView = LeaderboardView::Top;
    std::uint64_t asked = 0;  // the page shown is the last one asked for
    engine::GameObject* root = nullptr;
    std::array<engine::ui::Button*, 3> tabs{};
    std::array<engine::ui::Image*, 3> tabImages{};
    std::array<engine::ui::Button*, 2> views{};
    std::array<engine::ui::Image*, 2> viewImages{};
    std::array<engine::ui::Image*, Rows> rowBand{};
    std::array<engine::ui::Text*, Rows> rowRank{};
    std::array<engine::ui::Text*, Rows> rowPlayer{};
    std::array<engine::ui::Text*, Rows> rowScore{};
    std::array<bool, Rows> yours{};
    engine::ui::Text* empty = nullptr;
    engine::ui::Text* waitingNote = nullptr;
    int waitingShown = -1;
    engine::ui::Button* close = nullptr;
    LocalizedLabels labels;
};
