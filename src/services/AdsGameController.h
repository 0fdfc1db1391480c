// The exit dialog of the title screen: one promoted app picked at random from the exit-dialog
// store, with its screenshot; yes opens its store page, no quits, close goes back. A slot whose
// picture has not arrived yet leaves the app of the previous opening on show.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class Text;

class AdsGameController : public Component {
public:
    static Ref<AdsGameController> Instance;

    Ref<GameObject> objAdsGameComponent;
    Ref<Image> m_ImgSS;
    Ref<Text> txName;  // the shown app's name under the picture
    std::string m_strName, m_strPackName;

    // False when the store has nothing to show and the dialog stays closed.
    bool EnableAdsGame();
    bool OpenAdsGame();
    void DisableAdsGame();
    bool IsOpen() const;
    void OnClickBtn_Yes();
    void OnClickBtn_No();
    void OnClickBtn_Close();

    void Awake() override;
    void FixedUpdate() override;

private:
    // The device's back key on the title screen: closes the panel or dialog on show, else opens
    // the dialog, and quits when there is no dialog to open.
    void HandleBackKey();
};
