// Labels of what the player holds: the eight booster counts ("x3") and the coins. They show what
// the progress access point says when they start or are asked again; they do not follow changes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

class Package : public Component {
public:
    Ref<Text> singleBreaker, rowBreaker, colBreaker, rainbowBreaker, ovenBreaker, beginFiveMoves, beginRainbow,
        beginBombBreaker;

    void Start() override;
};

class NumberCoin : public Component {
public:
    Ref<Text> txtNumber;

    void UpdateCoinText();
    void Start() override;
};
