// The desktop's short notices ("Signed in as ...", "Copied to clipboard.") come up over whatever screen is
// showing: they must not lie over anything of the title screen or of an open popup.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "platform/NoticeToast.h"

class NoticePlacementTest : public GameFixture {
  protected:
    struct Box {
        float left, bottom, right, top;
        bool Overlaps(const Box& o) const {
            return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
        }
    };
    static Box BoxOf(const engine::ui::Graphic* g) {
        std::array<engine::Vector3, 4> c;
        g->rectTransform()->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    // What of `canvas` lies under the notice, by object name (the popup's dimmer aside).
    std::vector<std::string> Covered(engine::ui::Canvas* canvas, const engine::GameObject* dimmer = nullptr) {
        std::vector<engine::ui::Graphic*> graphics;
        canvas->gameObject()->GetComponentsInChildren<engine::ui::Graphic>(graphics);
        std::vector<std::string> covered;
        for (const engine::ui::Graphic* g : graphics)
            if (g->gameObject() != dimmer && BoxOf(g).Overlaps(notice))
                covered.push_back(g->gameObject()->name());
        return covered;
    }
    template <class T>
    std::vector<std::string> CoveredOf(T* popup) {
        popups->Show<T>();
        EXPECT_TRUE(Open(popup));
        SettlePopups();  // where it comes to rest
        std::vector<std::string> covered = Covered(popup->popupCanvas(), popup->background());
        popups->Hide();
        SettlePopups();
        return covered;
    }

    Box notice{};
};

TEST_F(NoticePlacementTest, TheNoticeCoversNothingOfTheTitleOrOfAnyPopup) {
    Launch();
    NoticeToast* toast = nullptr;
    {
        engine::Scene::BuildScope build(*scene);
        toast = scene->CreateObject("Notice")->AddComponent<NoticeToast>();
    }
    toast->Show("Signed in as Local Player");
    Frame();
    ASSERT_TRUE(toast->isShowing());
    notice = BoxOf(toast->gameObject()->GetComponentInChildren<engine::ui::Image>());
    ASSERT_GT(notice.right - notice.left, 0);

    const std::vector<std::string> none;
    EXPECT_EQ(Covered(title->titleCanvas), none);
    EXPECT_EQ(CoveredOf(tutorial), none);
    EXPECT_EQ(CoveredOf(pause), none);
    EXPECT_EQ(CoveredOf(score), none);
    EXPECT_EQ(CoveredOf(options), none);
}
