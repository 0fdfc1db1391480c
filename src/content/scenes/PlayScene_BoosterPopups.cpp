// The shop popups of the five in-level boosters, opened from the booster bar.
#include <string>

#include "board/BoardEnums.h"
#include "content/scenes/PlayScene_BoardUi.h"
#include "content/ui/UiKit.h"
#include "data/Configure.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/Popup.h"
#include "screens/UIBoosterPopup.h"

namespace {

using Shop = BoosterShop;

// Each row feeds one call of BuildBoosterShop. The name serves twice, as the root object's name
// and as the end of the template path, so the first row gives "Popups/SingleBoosterPopup" with the
// picture "Boosters/single".
constexpr Shop kShops[] = {
    {BOOSTER_TYPE::SINGLE_BREAKER, "SingleBoosterPopup", "single", "Lollipop", "Breaks any one piece."},
    {BOOSTER_TYPE::ROW_BREAKER, "RowBoosterPopup", "row", "Row Sweep", "Clears a whole row."},
    {BOOSTER_TYPE::COLUMN_BREAKER, "ColumnBoosterPopup", "column", "Column Sweep", "Clears a whole column."},
    {BOOSTER_TYPE::RAINBOW_BREAKER, "RainbowBoosterPopup", "rainbow", "Colour Bomb", "Clears every piece of one colour."},
    {BOOSTER_TYPE::OVEN_BREAKER, "OvenBoosterPopup", "oven", "Free Swap", "Swaps any two pieces."},
};

// One package: "x<amount>" over a buy button with the price and a coin.
Text* Package(GameObject* panel, UIBoosterPopup* shop, int package, float x, int amount) {
    // The press handler holds a Ref and tests it first, so a press with an empty handle does
    // nothing.
    Ref<UIBoosterPopup> owner(shop);
    // The two packages sit at x -125 and 125, so their centres are 250 apart and the 220 wide
    // buttons leave a gap of 30.
    AnimatedButton* buy = ui::PushButton(panel, "Package" + std::to_string(package), package == 1 ? "green" : "orange", {0.5f, 0},
                                 {220, 96}, {x, 110}, [owner, package] {
                                     if (!owner) return;
                                     owner->ButtonClickAudio();
                                     owner->BuyButtonClick(package);
                                 });
    ui::PanelText(panel, "Amount " + std::to_string(package), "x" + std::to_string(amount), 40, {0.5f, 0}, {200, 60}, {x, 196});
    RectTransform* coin = ui::Rect("Coin", buy->gameObject(), {0, 0.5f}, {52, 52}, {42, 0});
    ui::Picture(coin->gameObject(), "UI/coin")->raycastTarget = false;
    // The "0" stands only until a price is written. The label goes back to the caller because
    // cost1 and cost2 are the shop's way to reach it.
    return ui::Label(buy->gameObject(), "Cost", "0", 36, {0.5f, 0.5f}, {130, 80}, {24, 0});
}

}  // namespace

GameObject* BuildBoosterShop(const BoosterShop& s) {
    Configure* c = Configure::instance.get();
    // Both amounts are read while the template is built, so the "x" texts are fixed at that
    // moment. Without a Configure instance they read "x0".
    int amount1 = c ? c->package1Amount : 0, amount2 = c ? c->package2Amount : 0;
    GameObject* root = ui::Fill(s.name, nullptr)->gameObject();
    root->AddComponent<Animator>(PopupAnimatorController(PopupConvention::OpenClose));
    auto* popup = root->AddComponent<Popup>();
    auto* shop = root->AddComponent<UIBoosterPopup>();
    shop->booster = s.kind;

    GameObject* panel = ui::Rect("Panel", root, {0.5f, 0.5f}, {600, 640})->gameObject();
    ui::Picture(panel, "UI/panel", true);
    RectTransform* ribbon = ui::Rect("Ribbon", panel, {0.5f, 1}, {460, 100}, {0, -8});
    ui::Picture(ribbon->gameObject(), "UI/ribbon", true);
    ui::Label(ribbon->gameObject(), "Title", s.title, 42, {0.5f, 0.5f}, {440, 80}, {0, 6});
    RectTransform* picture = ui::Rect("Booster", panel, {0.5f, 0.5f}, {170, 170}, {0, 90});
    ui::Picture(picture->gameObject(), std::string("Boosters/") + s.art);
    ui::PanelText(panel, "Text", s.line, 30, {0.5f, 0.5f}, {520, 60}, {0, -30});
    // The shop component must exist by now, since each package's handler captures it. The numbers
    // 1 and 2 are what BuyButtonClick later receives.
    shop->cost1 = Package(panel, shop, 1, -125, amount1);
    shop->cost2 = Package(panel, shop, 2, 125, amount2);

    Ref<UIBoosterPopup> owner(shop);
    Ref<Popup> closer(popup);
    // The shop's own handler runs before the popup closes. The handles are tested separately, so
    // an empty one does not stop the other step.
    ui::PushButton(panel, "Close", "red", {1, 1}, {84, 84}, {-20, -20}, [owner, closer] {
        if (owner) owner->CloseButtonClick();
        if (closer) closer->Close();
    }, "close");
    return root;
}

void RegisterBoosterPopupTemplates() {
    // The factory keeps a reference to the row, not a copy. That holds because kShops has static
    // storage; a table local to this function would leave the reference dangling.
    for (const Shop& s : kShops) Templates::Register(std::string("Popups/") + s.name, [&s] { return BuildBoosterShop(s); });
}
