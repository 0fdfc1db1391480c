// The pause popup: back to the map or replay from the map, each after an interstitial, or close
// and play on. Its promotion slot shows only when something filled its picture.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SceneTransition;

class UISettingsPopup : public Component {
public:
    Ref<GameObject> objTxAD, objTxTryNewGame;
    Ref<GameObject> objNativeAds;
    Ref<SceneTransition> toMap;

    void GoToMap();
    void Replay();
    void CloseButtonClick();
    void ButtonClickAudio();
    void ShowAdsWhenClick();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};
