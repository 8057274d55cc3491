#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// A scene with a camera of orthographic size 16 at the origin (a view 18 × 32 world units) in the
// default 540 × 960 window, and helpers to build UI elements and press the pointer on them.
class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Screen::SetSize(540, 960);
        camera = scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    }
    ~UiFixture() override { engine::Input::Reset(); }

    engine::ui::Canvas* MakeCanvas(const std::string& name, int order = 0,
                                   engine::Transform* parent = nullptr) {
        auto* canvas = scene.CreateObjectWith<engine::ui::RectTransform>(name, parent)
                           ->AddComponent<engine::ui::Canvas>();
        canvas->SetSortingOrder(order);
        return canvas;
    }
    // An element with both anchors at `anchor`, of that size, at that anchored position.
    engine::ui::RectTransform* MakeElement(const std::string& name, engine::Transform* parent,
                                           engine::Vector2 anchor = {0.5f, 0.5f},
                                           engine::Vector2 size = {100, 100},
                                           engine::Vector2 position = {0, 0}) {
        auto* rt = scene.CreateObjectWith<engine::ui::RectTransform>(name, parent)
                       ->transformAs<engine::ui::RectTransform>();
        rt->SetAnchors(anchor, anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    // Window pixels of a world point.
    engine::Vector2 WindowPoint(engine::Vector3 world) const {
        return camera->WorldToScreen(world, engine::Screen::width(), engine::Screen::height());
    }
    void Queue(engine::InputEvent::Type type, engine::Vector3 world) {
        engine::Vector2 p = WindowPoint(world);
        engine::InputEvent e;
        e.type = type;
        e.x = p.x;
        e.y = p.y;
        engine::Input::Queue(e);
    }
    void Frame() { scene.Step(1 / 60.0f); }
    void Press(engine::Vector3 world) {
        Queue(engine::InputEvent::Type::PointerDown, world);
        Frame();
    }
    void Release(engine::Vector3 world) {
        Queue(engine::InputEvent::Type::PointerUp, world);
        Frame();
    }
    void Click(engine::Vector3 world) {
        Press(world);
        Release(world);
    }

    engine::Scene scene;
    engine::Camera* camera = nullptr;
};
