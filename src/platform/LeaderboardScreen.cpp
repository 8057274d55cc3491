#include "platform/LeaderboardScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/LocalGameServices.h"
#include "platform/OverlayKit.h"

using Kit = OverlayKit;
using engine::TextAlign;

namespace {
struct Tab {
    const char* key;
    const char* english;
};
constexpr Tab Tabs[] = {
    {"leaderboard_today", "Today"}, {"leaderboard_week", "This Week"}, {"leaderboard_all_time", "All Time"}};
constexpr float RowHeight = 76;
constexpr float FirstRowY = -470;
}  // namespace

void LeaderboardScreen::Awake() {
    Build();
    if (services) services->showScreen = [this](const std::string& n, LeaderboardTimeScope s) { Open(n, s); };
}

void LeaderboardScreen::OnDestroy() {
    if (services) services->showScreen = nullptr;
}

void LeaderboardScreen::Build() {
    engine::Scene& s = *scene();
    engine::Scene::BuildScope build(s);
    auto* canvas = Kit::Canvas(s, "Leaderboard", transform(), SortingOrder);
    root = canvas->gameObject();
    Kit::Picture(s, Kit::Stretched(s, "Backdrop", canvas->transform()), nullptr, Kit::Night.WithAlpha(0.8f),
                 true);

    auto* panel = Kit::Element(s, "Panel", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {960, 1500});
    auto* panelImage = panel->gameObject()->AddComponent<engine::ui::Image>();
    // Cut as the popups' panels are (made for 900 × 1100, the borders scaled evenly by the smaller ratio),
    // so its snow cap and icicles are theirs and the title sits under them as theirs do.
    const float k = std::min(960.0f / 900, 1500.0f / 1100);
    panelImage->SetSprite(
        engine::SpriteLibrary::GetSliced("ui_panel", {900 * k, 1100 * k}, 0.22f, 0.22f, 0.13f, 0.16f));
    panelImage->SetType(engine::ui::Image::Type::Sliced);
    panelImage->raycastTarget = true;

    labels.Add(Kit::Label(s, "Title", panel, {0.5f, 1}, {0, -150}, {700, 110}, 76, Kit::Ink),
               "leaderboard_title", "Leaderboard");
    close = Kit::IconButton(s, "Close", panel, {1, 1}, {-40, -150}, 120, "ui_icon_close");
    close->onClick.Add(this, &LeaderboardScreen::Close);

    for (int i = 0; i < 3; ++i) {
        engine::ui::Text* label = nullptr;
        tabs[i] = Kit::PillButton(s, Tabs[i].english, panel, {0.5f, 1}, {(i - 1) * 280.0f, -290}, {270, 110},
                                  &label);
        label->SetFontSize(42);
        labels.Add(label, Tabs[i].key, Tabs[i].english);
        tabImages[i] = tabs[i]->gameObject()->GetComponent<engine::ui::Image>();
        auto scope = static_cast<LeaderboardTimeScope>(i);
        tabs[i]->onClick.Add(this, [this, scope] { ShowScope(scope); });
    }

    const float headerY = FirstRowY + RowHeight;
    auto column = [&](const char* name, engine::Transform* parent, float x, float width, float y,
                      TextAlign align, int size) {
        return Kit::Label(s, name, parent, {0.5f, 1}, {x, y}, {width, RowHeight}, size, Kit::Ink, align);
    };
    labels.Add(column("RankHeader", panel, -330, 120, headerY, TextAlign::MiddleCenter, 36),
               "leaderboard_rank", "Rank");
    labels.Add(column("PlayerHeader", panel, -60, 400, headerY, TextAlign::MiddleLeft, 36),
               "leaderboard_player", "Player");
    labels.Add(column("ScoreHeader", panel, 250, 300, headerY, TextAlign::MiddleRight, 36),
               "leaderboard_score", "Score");
    for (int r = 0; r < Rows; ++r) {
        float y = FirstRowY - r * RowHeight;
        auto* band = Kit::Element(s, "Row", panel, {0.5f, 1}, {0, y}, {800, RowHeight - 8});
        Kit::Picture(s, band, nullptr, (r % 2 ? Kit::Snow : Kit::Ice).WithAlpha(0.6f), false);
        auto row = static_cast<size_t>(r);
        rowRank[row] = column("Rank", panel, -330, 120, y, TextAlign::MiddleCenter, 44);
        rowRank[row]->SetText(std::to_string(r + 1));
        rowPlayer[row] = column("Player", panel, -60, 400, y, TextAlign::MiddleLeft, 40);
        rowScore[row] = column("Score", panel, 250, 300, y, TextAlign::MiddleRight, 44);
    }
    empty =
        Kit::Label(s, "Empty", panel, {0.5f, 1}, {0, FirstRowY - 2 * RowHeight}, {800, 120}, 48, Kit::Ink);
    labels.Add(empty, "leaderboard_empty", "No scores yet.");
    root->SetActive(false);
}

bool LeaderboardScreen::isOpen() const {
    return root && root->activeSelf();
}

void LeaderboardScreen::Open(const std::string& leaderboardName, LeaderboardTimeScope scope) {
    name = leaderboardName;
    labels.Apply();
    root->SetActive(true);
    ShowScope(scope);
}

void LeaderboardScreen::Close() {
    if (root) root->SetActive(false);
}

void LeaderboardScreen::Update() {
    if (isOpen() && engine::Input::GetKeyDown(engine::Key::Escape)) Close();
}

void LeaderboardScreen::ShowScope(LeaderboardTimeScope scope) {
    int index = static_cast<int>(scope);
    if (index < 0 || index > 2) scope = LeaderboardTimeScope::AllTime;
    timeScope = scope;
    for (int i = 0; i < 3; ++i) tabImages[i]->SetColor(i == static_cast<int>(scope) ? Kit::Gold : Kit::Ice);
    auto entries = services ? services->Top(name, scope, Rows) : std::vector<LocalLeaderboardStore::Entry>{};
    for (size_t r = 0; r < Rows; ++r) {
        bool filled = r < entries.size();
        rowRank[r]->gameObject()->SetActive(filled);
        rowPlayer[r]->SetText(filled ? LocalGameServices::DisplayName(entries[r].player) : "");
        rowScore[r]->SetText(filled ? Kit::Grouped(entries[r].score) : "");
    }
    empty->gameObject()->SetActive(entries.empty());
}
