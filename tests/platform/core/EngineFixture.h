// Fixture for tests of any layer that run the engine: a clean engine before and after each test.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/EngineTesting.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override { Engine::ResetForTests(); }
};
