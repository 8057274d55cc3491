/*
 * Tests how PopupUIManager keeps its stack of open popups: sort orders, backgrounds, matching by
 * class, and the different ways to close. The popups are bare subclasses of PopupUI that differ
 * only in their class name, each wired to its own hidden canvas. Show is expected to find a popup
 * in popupUIs and push it on popupStack; Hide works on the top, HideCustom on a popup at any
 * depth, and HideAll empties the stack. The tests compare the stack, the canvases, the log and the
 * trace after such calls.
 */
#include "screens/PopupUIManager.h"

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace {
// The name is given in two forms: the static one serves code that knows only the type, such as a
// template argument, and the virtual one serves code that holds only a PopupUI pointer. Both must
// agree for a popup to be matched by class.
struct PopupA : PopupUI {
    static constexpr std::string_view ClassName = "PopupA";
    std::string_view className() const override { return ClassName; }
};
struct PopupB : PopupUI {
    static constexpr std::string_view ClassName = "PopupB";
    std::string_view className() const override { return ClassName; }
};
struct PopupC : PopupUI {
    static constexpr std::string_view ClassName = "PopupC";
    std::string_view className() const override { return ClassName; }
};
// A subclass of PopupA: never taken for a PopupA.
struct PopupASub : PopupA {
    // Both forms are declared again here. Without the override, className() on a PopupASub would
    // return the inherited "PopupA".
    static constexpr std::string_view ClassName = "PopupASub";
    std::string_view className() const override { return ClassName; }
};
}  // namespace

class PopupUIManagerTest : public ScreensFixture {
  protected:
    void SetUp() override {
        engine::Scene::BuildScope build(scene);
        manager = scene.CreateObject("PopupUIManager")->AddComponent<PopupUIManager>();
        // The first popup shown is expected one above this, at 101.
        manager->startSortingOrder = 100;
        sub = Make<PopupASub>("PopupASub", true);
        a = Make<PopupA>("PopupA", true);
        b = Make<PopupB>("PopupB", true);
        // The one popup without a background, for the cases where the manager has no object to
        // switch.
        c = Make<PopupC>("PopupC", false);
        // The subclass stands before PopupA, so a search that accepted subclasses would return sub
        // and fail the exact match test.
        manager->popupUIs = {sub, a, b, c};
    }
    // A popup on its own hidden canvas, with a hidden background object or none.
    template <class T>
    T* Make(const std::string& name, bool withBackground) {
        engine::ui::Canvas* canvas = MakeCanvas(name + "Canvas");
        engine::GameObject* bg = nullptr;
        if (withBackground) bg = MakeElement("Background", canvas->transform())->gameObject();
        T* popup = scene.CreateObject(name)->AddComponent<T>();
        popup->Wire(canvas, bg);
        canvas->gameObject()->SetActive(false);
        return popup;
    }
    static bool Visible(const PopupUI* p) { return p->popupCanvas()->gameObject()->activeSelf(); }
    // Needs a popup made with a background. It must not be called for c, whose background is null.
    static bool BackgroundShown(const PopupUI* p) { return p->background()->activeSelf(); }

    PopupUIManager* manager = nullptr;
    PopupASub* sub = nullptr;
    PopupA* a = nullptr;
    PopupB* b = nullptr;
    PopupC* c = nullptr;
};

TEST_F(PopupUIManagerTest, EachShownPopupGoesOnTopWithTheNextSortOrder) {
    EXPECT_EQ(manager->Show<PopupA>(), a);
    EXPECT_EQ(manager->Show<PopupB>(), b);
    EXPECT_EQ(manager->Show<PopupC>(), c);
    // The order is startSortingOrder plus the place in the stack counted from one: 100 + 1, 100 +
    // 2 and 100 + 3.
    EXPECT_EQ(a->SortingOrder(), 101);
    EXPECT_EQ(b->SortingOrder(), 102);
    EXPECT_EQ(c->SortingOrder(), 103);
    EXPECT_EQ(a->currentPopupUIManager(), manager);
    EXPECT_EQ(manager->popupStack, (std::vector<PopupUI*>{a, b, c}));

    // Closing the top and showing another gives the freed place again; the others keep theirs.
    EXPECT_EQ(manager->Hide<PopupC>(), c);
    EXPECT_FALSE(Visible(c));
    // The stack is now down to {a}, so PopupB comes back in second place with 100 + 2 = 102, and
    // PopupC after it with 103.
    manager->Hide<PopupB>();
    manager->Show<PopupB>();
    EXPECT_EQ(b->SortingOrder(), 102);
    manager->Show<PopupC>();
    EXPECT_EQ(c->SortingOrder(), 103);
    EXPECT_NE(trace.find(R"("ev":"PopupUIManager.Show","popup":"PopupA","order":101)"), std::string::npos)
        << trace;
    EXPECT_NE(trace.find(R"("ev":"PopupUIManager.Hide","popup":"PopupC","order":103)"), std::string::npos)
        << trace;
}

TEST_F(PopupUIManagerTest, OnlyTheTopPopupShowsItsBackground) {
    manager->Show<PopupA>();
    EXPECT_TRUE(Visible(a));
    EXPECT_TRUE(BackgroundShown(a));
    manager->Show<PopupB>();
    // Showing B switches off only A's background; A's canvas stays active, as checked below.
    EXPECT_FALSE(BackgroundShown(a));
    EXPECT_TRUE(BackgroundShown(b));
    EXPECT_TRUE(Visible(a)) << "the popup below stays open";
    // Closing the top has to give the background back to the popup that becomes the new top.
    manager->Hide<PopupB>();
    EXPECT_TRUE(BackgroundShown(a));
    EXPECT_FALSE(Visible(b));
    EXPECT_FALSE(BackgroundShown(b));

    // A popup without a background shows and hides all the same, and the one below stays dimmed out.
    manager->Show<PopupC>();
    EXPECT_TRUE(Visible(c));
    // C has no background of its own, yet it is the top, so A's must still go off.
    EXPECT_FALSE(BackgroundShown(a));
    manager->Hide<PopupC>();
    EXPECT_TRUE(BackgroundShown(a));
}

TEST_F(PopupUIManagerTest, HidingWarnsOnAnEmptyStackOrAnotherClassOnTop) {
    // The typed and the untyped form both log the same message on an empty stack, hence the count
    // of 2 below.
    EXPECT_EQ(manager->Hide<PopupA>(), nullptr);
    manager->Hide();
    EXPECT_EQ(log.Count("[PopupUIManager]Hide(). Empty stack"), 2);

    manager->Show<PopupA>();
    manager->Show<PopupB>();
    // PopupA is open but lies under PopupB. Hide<T> looks only at the top, so it warns, returns
    // null and leaves the stack and both canvases as they were.
    EXPECT_EQ(manager->Hide<PopupA>(), nullptr);
    EXPECT_EQ(log.Count("[PopupUIManager]Hide(). Not equal type. T : PopupA, Current Top : PopupB"), 1);
    EXPECT_EQ(manager->popupStack, (std::vector<PopupUI*>{a, b}));
    EXPECT_TRUE(Visible(b));
    EXPECT_TRUE(BackgroundShown(b));

    manager->Hide();  // the untyped form closes whatever is on top
    EXPECT_EQ(manager->popupStack, (std::vector<PopupUI*>{a}));
    EXPECT_TRUE(BackgroundShown(a));
}

TEST_F(PopupUIManagerTest, ClassesMatchExactlyNeverASubclass) {
    // PopupASub comes first in the list, but only the PopupA itself is a PopupA.
    EXPECT_EQ(manager->Show<PopupA>(), a);
    EXPECT_FALSE(Visible(sub));
    // The stack is now {a, sub}, so the next Hide<PopupA> meets the subclass on top and must
    // refuse it.
    EXPECT_EQ(manager->Show<PopupASub>(), sub);
    EXPECT_EQ(manager->Hide<PopupA>(), nullptr);
    EXPECT_EQ(log.Count("[PopupUIManager]Hide(). Not equal type. T : PopupA, Current Top : PopupASub"), 1);
    // HideCustom has to pass over sub and remove a from beneath it.
    EXPECT_EQ(manager->HideCustom<PopupA>(), a);
    EXPECT_EQ(manager->popupStack, (std::vector<PopupUI*>{sub}));

    // A class with no popup in the list: nothing, silently.
    manager->popupUIs = {a, b};
    // The list no longer holds a PopupC, so Show returns null and pushes nothing. The size stays 1
    // because sub is still open: replacing popupUIs does not touch the stack.
    EXPECT_EQ(manager->Show<PopupC>(), nullptr);
    EXPECT_EQ(manager->popupStack.size(), 1u);
}

TEST_F(PopupUIManagerTest, HideCustomClosesAPopupAnywhereInTheStack) {
    EXPECT_EQ(manager->HideCustom<PopupA>(), nullptr);  // empty stack: no message
    manager->Show<PopupA>();
    manager->Show<PopupB>();
    EXPECT_EQ(manager->HideCustom<PopupC>(), nullptr);  // not on the stack: no message either
    // A is removed from under B, so B stays on top and its background must not change.
    EXPECT_EQ(manager->HideCustom<PopupA>(), a);
    EXPECT_FALSE(Visible(a));
    EXPECT_TRUE(Visible(b));
    EXPECT_TRUE(BackgroundShown(b));
    EXPECT_EQ(manager->popupStack, (std::vector<PopupUI*>{b}));

    // From the top it closes as Hide<T> does, and shows the new top's background.
    manager->Show<PopupA>();
    EXPECT_EQ(manager->HideCustom<PopupA>(), a);
    EXPECT_TRUE(BackgroundShown(b));
    // Covers the whole test, including the two calls above that found nothing to close.
    EXPECT_EQ(log.Count("[PopupUIManager]", true), 0);
}

TEST_F(PopupUIManagerTest, HideAllClosesEverythingFromTheTopDown) {
    manager->Show<PopupA>();
    manager->Show<PopupB>();
    manager->Show<PopupC>();
    // Drops the events of the three Show calls. They name PopupA first and would upset the order
    // check at the end.
    trace.clear();
    manager->HideAll();
    EXPECT_TRUE(manager->popupStack.empty());
    // The casts give the braced list a single element type, which the range loop needs because a,
    // b and c have different pointer types.
    for (const PopupUI* p : {static_cast<PopupUI*>(a), static_cast<PopupUI*>(b), static_cast<PopupUI*>(c)})
        EXPECT_FALSE(Visible(p)) << p->className();
    EXPECT_FALSE(BackgroundShown(a));
    EXPECT_FALSE(BackgroundShown(b));
    // The trace is written in order, so the first mention of PopupC coming before that of PopupA
    // shows that the top closed first.
    size_t first = trace.find("PopupC"), last = trace.find("PopupA");
    EXPECT_LT(first, last) << trace;
}

TEST_F(PopupUIManagerTest, ShowingAnOpenPopupAgainStacksItTwice) {
    manager->Show<PopupA>();
    manager->Show<PopupA>();
    EXPECT_EQ(manager->popupStack, (std::vector<PopupUI*>{a, a}));
    // Both entries point to the same popup, which has one sort order. The second Show puts it in
    // place two, so 100 + 2 replaces the earlier 101.
    EXPECT_EQ(a->SortingOrder(), 102);
}
