// The play screen's rate dialog, opened by the board after some won levels. Its wording is one of
// the authored pictures, chosen by the remote value iTypeTextRate. Yes counts the answer in
// "RATE_COUNT" (which limits how often the board asks): the first Yes starts the store's in-app
// review, later ones open the store page.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
struct Sprite;

class MenuRate : public Component {
public:
    std::vector<std::shared_ptr<Sprite>> arrSpriteText;
    Ref<Image> ImgContentText;

    void OnClickBtnYes();
    void OnClickBtnNo();
    void OnClickBtnClose();
    void OnClickBtnNerver();

    void Awake() override;
    void OnEnable() override;

private:
    // One answer per showing: a second tap before the dialog hides must not count again.
    bool answered_ = false;
    Routine IEHide();
    bool Answer();
};
