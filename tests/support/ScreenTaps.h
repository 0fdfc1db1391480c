// Pressing the game's screens where the player presses them, and reading what they show.
#pragma once

#include <optional>
#include <string>

#include "platform/core/EngineTesting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/replay/InputPlayer.h"
#include "platform/ui/Text.h"

namespace screentest {

// A press and release at the screen centre of the object at path, then the short wait after which
// the game's buttons act; false when the object is not shown.
inline bool Tap(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    std::optional<Vec2> at = go ? InputPlayer::Locate(go) : std::nullopt;
    if (!at) return false;
    Input::InjectPointer(at->x, at->y, true);
    Engine::StepFrames(1);
    Input::InjectPointer(at->x, at->y, false);
    Engine::StepSeconds(0.15f);
    return true;
}

// The text of the label at path, "<none>" when there is none.
inline std::string Label(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    Text* t = go ? go->GetComponent<Text>() : nullptr;
    return t ? t->text : "<none>";
}

}  // namespace screentest
