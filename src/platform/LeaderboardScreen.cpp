/*
 * Builds the leaderboard overlay once, hidden, and refills the same row widgets for each page. The
 * services open it through a callback set in Awake; opening or choosing a tab goes through
 * ShowScope, choosing a view through ShowView, and both end in Request. Request shows a loading
 * page, asks the services for the real one and passes it to Show if it is still the latest
 * request. Update handles the Escape key and keeps the note about unsent rounds current while the
 * screen is open.
 */
#include "platform/LeaderboardScreen.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/OverlayKit.h"

using Kit = OverlayKit;
using engine::TextAlign;

namespace {
struct Caption {
    const char* key;
    const char* english;
};
// The order matters: a tab's index is cast to LeaderboardTimeScope, so entry 0 must be Today, 1
// Week and 2 AllTime.
constexpr Caption Tabs[] = {
    {"leaderboard_today", "Today"}, {"leaderboard_week", "This Week"}, {"leaderboard_all_time", "All Time"}};
// The index is cast to LeaderboardView in the same way, so the order must match that enum.
constexpr Caption Views[] = {{"leaderboard_top", "Top"}, {"leaderboard_around_me", "Around Me"}};
constexpr float RowHeight = 76;
// Heights are measured down from the panel's top edge, hence negative.
constexpr float FirstRowY = -470;
// A board of many players has its view buttons under the tabs, and its rows that much lower.
constexpr float ViewRowY = -400;
constexpr float ViewsDrop = 96;
}  // namespace

// services must be set before this runs, since Build decides from it whether to make the view
// buttons.
void LeaderboardScreen::Awake() {
    Build();
    if (services) services->showScreen = [this](const std::string& n, LeaderboardTimeScope s) { Open(n, s); };
}

void LeaderboardScreen::OnDestroy() {
    // The callback captures this screen, so it must not outlive it.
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
    // Here k is min(1.067, 1.364) = 1.067, so the sprite is cut for about 960 × 1173 although the
    // panel is 1500 high.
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
        // The centres fall at -280, 0 and 280; with a width of 270 that leaves gaps of 10.
        tabs[i] = Kit::PillButton(s, Tabs[i].english, panel, {0.5f, 1}, {(i - 1) * 280.0f, -290}, {270, 110},
                                  &label);
        label->SetFontSize(42);
        labels.Add(label, Tabs[i].key, Tabs[i].english);
        tabImages[i] = tabs[i]->gameObject()->GetComponent<engine::ui::Image>();
        auto scope = static_cast<LeaderboardTimeScope>(i);
        tabs[i]->onClick.Add(this, [this, scope] { ShowScope(scope); });
    }
    // Decided once. Without an around-me view the view buttons are never made, and Request has to
    // skip their images.
    const bool many = services && services->HasAroundMe();
    if (many) {
        for (int i = 0; i < 2; ++i) {
            engine::ui::Text* label = nullptr;
            views[i] = Kit::PillButton(s, Views[i].english, panel, {0.5f, 1}, {(i - 0.5f) * 300.0f, ViewRowY},
                                       {280, 84}, &label);
            label->SetFontSize(36);
            labels.Add(label, Views[i].key, Views[i].english);
            viewImages[i] = views[i]->gameObject()->GetComponent<engine::ui::Image>();
            auto v = static_cast<LeaderboardView>(i);
            views[i]->onClick.Add(this, [this, v] { ShowView(v); });
        }
    }

    // With view buttons the first row moves from -470 to -566 and its header from -394 to -490.
    const float top = FirstRowY - (many ? ViewsDrop : 0);
    const float headerY = top + RowHeight;
    // Headers and cells are both made here; giving each pair the same x, width and alignment is
    // what lines the columns up.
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
        // Row 2 of a board without view buttons sits at -470 - 152 = -622. The band is 8 shorter
        // than the row, which leaves a gap between bands.
        float y = top - r * RowHeight;
        auto* band = Kit::Element(s, "Row", panel, {0.5f, 1}, {0, y}, {800, RowHeight - 8});
        auto row = static_cast<size_t>(r);
        rowBand[row] = Kit::Picture(s, band, nullptr, (r % 2 ? Kit::Snow : Kit::Ice).WithAlpha(0.6f), false);
        rowRank[row] = column("Rank", panel, -330, 120, y, TextAlign::MiddleCenter, 44);
        rowRank[row]->SetText(std::to_string(r + 1));
        rowPlayer[row] = column("Player", panel, -60, 400, y, TextAlign::MiddleLeft, 40);
        rowScore[row] = column("Score", panel, 250, 300, y, TextAlign::MiddleRight, 44);
    }
    // Placed at the height of the third row, among the rows it stands in for when a page has none.
    empty = Kit::Label(s, "Empty", panel, {0.5f, 1}, {0, top - 2 * RowHeight}, {800, 240}, 44, Kit::Ink);
    labels.Add(empty, "leaderboard_empty", "No scores yet.");
    waitingNote =
        Kit::Label(s, "Waiting", panel, {0.5f, 1}, {0, top - Rows * RowHeight - 20}, {800, 70}, 32, Kit::Ink);
    waitingNote->gameObject()->SetActive(false);
    root->SetActive(false);
}

bool LeaderboardScreen::isOpen() const {
    // False as well before Build has made the root.
    return root && root->activeSelf();
}

void LeaderboardScreen::Open(const std::string& leaderboardName, LeaderboardTimeScope scope) {
    name = leaderboardName;
    // Comes before ShowScope because the empty label is registered here too, and Show must have
    // the last word on its text. The view chosen earlier is kept from one opening to the next.
    labels.Apply();
    root->SetActive(true);
    ShowScope(scope);
}

void LeaderboardScreen::Close() {
    if (root) root->SetActive(false);
}

void LeaderboardScreen::Update() {
    if (!isOpen()) return;
    if (engine::Input::GetKeyDown(engine::Key::Escape)) Close();
    // Asked every frame while open, so the note follows rounds being sent without a new page
    // request.
    ShowWaiting();
}

void LeaderboardScreen::ShowScope(LeaderboardTimeScope scope) {
    int index = static_cast<int>(scope);
    // A value outside the three tabs, say 7, falls back to AllTime before it is stored or used to
    // colour a tab.
    if (index < 0 || index > 2) scope = LeaderboardTimeScope::AllTime;
    timeScope = scope;
    for (int i = 0; i < 3; ++i) tabImages[i]->SetColor(i == static_cast<int>(scope) ? Kit::Gold : Kit::Ice);
    Request();
}

void LeaderboardScreen::ShowView(LeaderboardView v) {
    currentView = v;
    Request();
}

// The page of the tab and view: shown when it comes (now, or frames later), unless another was asked for
// meanwhile.
void LeaderboardScreen::Request() {
    for (int i = 0; i < 2; ++i)
        if (viewImages[i]) viewImages[i]->SetColor(i == static_cast<int>(currentView) ? Kit::Gold : Kit::Ice);
    // Taken before RequestPage, which may answer at once. If request 4 is pending and a tab click
    // makes asked 5, the late page 4 no longer matches and is dropped.
    const std::uint64_t number = ++asked;
    LeaderboardPage loading;
    loading.state = LeaderboardPage::State::Loading;
    // Clears the previous page's rows, so old scores don't stand under the newly chosen tab.
    Show(loading);
    if (!services) {
        // With no services no answer can come, so a default page replaces the loading one.
        Show({});
        return;
    }
    services->RequestPage(name, timeScope, currentView, Rows, [this, number](LeaderboardPage page) {
        if (number == asked) Show(page);
    });
    ShowWaiting();
}

// Goes over every row on each call, so a shorter page leaves nothing of a longer one behind;
// entries beyond Rows are not shown.
void LeaderboardScreen::Show(const LeaderboardPage& page) {
    for (size_t r = 0; r < Rows; ++r) {
        const bool filled = r < page.rows.size();
        yours[r] = filled && page.rows[r].isYou;
        // An unused rank label is hidden with its old text still in it, while the player and score
        // cells are emptied.
        rowRank[r]->gameObject()->SetActive(filled);
        if (filled) rowRank[r]->SetText(std::to_string(page.rows[r].rank));
        rowPlayer[r]->SetText(filled ? page.rows[r].player : "");
        rowScore[r]->SetText(filled ? Kit::Grouped(page.rows[r].score) : "");
        rowBand[r]->SetColor(yours[r] ? Kit::Gold.WithAlpha(0.7f)
                                      : (r % 2 ? Kit::Snow : Kit::Ice).WithAlpha(0.6f));
    }
    const bool none = page.rows.empty();
    empty->gameObject()->SetActive(none);
    // The page's state matters only when there are no rows; otherwise the message stays hidden and
    // its text is left alone.
    if (!none) return;
    switch (page.state) {
        case LeaderboardPage::State::Loading:
            empty->SetText(Kit::Localized("leaderboard_loading", "Loading..."));
            break;
        case LeaderboardPage::State::Unavailable:
            // A note supplied with the page takes precedence over the general offline message.
            empty->SetText(page.note.empty() ? Kit::Localized("leaderboard_offline",
                                                              "The leaderboard can't be reached right now.")
                                             : page.note);
            break;
        case LeaderboardPage::State::Ready:
            empty->SetText(currentView == LeaderboardView::AroundMe
                               ? Kit::Localized("leaderboard_not_placed", "You have no score here yet.")
                               : Kit::Localized("leaderboard_empty", "No scores yet."));
            break;
    }
}

// "3 rounds wait to be sent", while any do.
void LeaderboardScreen::ShowWaiting() {
    const int count = services ? services->waiting() : 0;
    // Unchanged counts stop here, so the text is not formatted again every frame. Boards without
    // an around-me view never show the note.
    if (count == waitingShown || !services || !services->HasAroundMe()) return;
    waitingShown = count;
    // When the count drops to 0 the note is hidden and keeps its last text.
    waitingNote->gameObject()->SetActive(count > 0);
    if (count > 0)
        waitingNote->SetText(
            engine::Format(count == 1 ? Kit::Localized("leaderboard_waiting_one", "1 round waits to be sent.")
                                      : Kit::Localized("leaderboard_waiting", "{0} rounds wait to be sent."),
                           count));
}
