#pragma once

namespace engine {
class Scene;
}
class TitleUI;

// The title screen: the game's name and picture, the rainbow-coin balance, a large start button, the
// watch-advertisement button with its countdown plate, and options, other games, share and leaderboard
// as labelled icon buttons. Its canvas (sort order TitleUIBuilder::SortingOrder) starts shown; the
// TitleUI sits on its own object, which stays active. The HUD and the popup manager are wired later.
TitleUI* BuildTitleUI(engine::Scene& scene);

namespace TitleUIBuilder {
constexpr int SortingOrder = 10;
}
