// Small UI scenes for the tests: canvases and elements by size and position, and the pointer.
// Tests place and press things with y up from the bottom of the screen, like the canvas units of
// a 720 x 1280 overlay; the helpers turn that into the window's y-down pixels.
#pragma once

#include "platform/core/EngineFixture.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>

class UIFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(720, 1280);
        EventSystem::Reset();
    }
    void TearDown() override {
        EventSystem::Reset();
        Screen::SetSize(720, 1280);
        EngineFixture::TearDown();
    }

public:
    static Canvas* OverlayCanvas(const std::string& name, int sortingOrder = 0) {
        auto* go = GameObject::Create(name);
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->referenceResolution = Vec2{720, 1280};
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        c->UpdateLayout();
        return c;
    }

    // A rectangle of `size` whose centre sits `pos` from its parent's centre.
    static RectTransform* MakeRect(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos = {}) {
        auto* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    static Image* ImageAt(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos = {}) {
        return MakeRect(parent, name, size, pos)->gameObject()->AddComponent<Image>();
    }

    static void Down(Vec2 p) { Input::InjectPointer(p.x, Screen::height() - p.y, true); }
    static void Move(Vec2 p) { Input::InjectPointerMove(p.x, Screen::height() - p.y); }
    static void Up(Vec2 p) { Input::InjectPointer(p.x, Screen::height() - p.y, false); }
    static void Tap(Vec2 p) {
        Down(p);
        Engine::StepFrames(1);
        Up(p);
        Engine::StepFrames(1);
    }
    // Press, move in `steps` frames to `to`, release there.
    static void Drag(Vec2 from, Vec2 to, int steps = 5) {
        Down(from);
        Engine::StepFrames(1);
        for (int i = 1; i <= steps; ++i) {
            Move(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
            Engine::StepFrames(1);
        }
        Up(to);
        Engine::StepFrames(1);
    }

    static constexpr Vec2 kCentre{360, 640};
};
