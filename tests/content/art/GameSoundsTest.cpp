/*
 * Generates the game's sounds once, then fetches each clip back by name and checks that it exists,
 * has a sensible length and, for effects, is loud enough, so a listed name without a clip fails
 * here.
 */
#include "content/sound/GameSounds.h"
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(GameSoundsTest, EveryEffectAndMusicIsAudibleAndShort) {
    GameSounds::Generate();
    EXPECT_EQ(GameSounds::EffectNames().size(), 46u);
    for (const auto& name : GameSounds::EffectNames()) {
        auto clip = AudioClips::Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.04f) << name;
        EXPECT_LT(clip->length(), 1.5f) << name;
        int peak = 0;
        // Widened to int before abs, so the lowest value of a narrow signed sample type still gets
        // a positive magnitude.
        for (auto s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 8000) << name;
        // Starts and ends quietly: no click at either end.
        EXPECT_LT(std::abs(clip->samples.front()), 2000) << name;
        EXPECT_LT(std::abs(clip->samples.back()), 2000) << name;
    }
    for (const char* m : {"music_home", "music_map", "music_play"}) {
        auto clip = AudioClips::Get(m);
        ASSERT_NE(clip, nullptr) << m;
        EXPECT_GT(clip->length(), 4.0f) << m;
    }
}

}  // namespace
