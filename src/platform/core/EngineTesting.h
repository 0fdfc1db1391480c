// Test helpers for any layer's tests: reset the whole engine between tests and step the virtual
// clock. Typical fixture:
//     void SetUp() override { Engine::ResetForTests(); }
//     void TearDown() override { Engine::ResetForTests(); }
//     ... Engine::StepFrames(3); Engine::StepSeconds(0.5f); Engine::StepUntil([&] { return idle; }, 10);
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
