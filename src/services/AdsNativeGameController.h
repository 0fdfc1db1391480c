// The native-style promotion card (the pause popup carries one): each time it is enabled it shows
// one app picked at random from the native-card store; yes opens that app's store page.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class Text;

class AdsNativeGameController : public Component {
public:
    static Ref<AdsNativeGameController> Instance;

    Ref<Image> m_ImgSS;
    Ref<Text> txText;  // authored caption, left as it is
    std::string m_strName, m_strPackName;

    void OpenAdsGame();
    void OnClickBtn_Yes();
    void OnClickBtn_No();
    void OnClickBtn_Close();
    void DisableAdsGame() {}

    void Awake() override;
    void OnEnable() override { OpenAdsGame(); }
};
