#include "content/scenes/PlayScene_BoardUi.h"

#include <string>

#include "board/Board.h"
#include "board/Booster.h"
#include "content/scenes/ComboPraise.h"
#include "content/scenes/PlayScene_Parts.h"
#include "content/scenes/ServicesScreens.h"
#include "content/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Sprites.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ComboActionController.h"
#include "screens/AnimatedButton.h"
#include "screens/rewards/Video5MoveController.h"
#include "screens/PopupOpener.h"
#include "screens/RequestHintController.h"
#include "screens/TapToSkip.h"
#include "screens/UISettings.h"

namespace {

// Anchors to the middle of the lower edge, so x offsets count from the centre of the screen and
// may be negative.
constexpr Vec2 kBottom{0.5f, 0};
// The plates are 104 wide, so a step of 112 leaves 8 between neighbours.
constexpr float kSlot = 112;     // width of one control in the bottom row
constexpr float kRowY = 92;      // centre of the bottom row above the screen's lower edge

struct BoosterSlot {
    Ref<GameObject>* button;
    Ref<GameObject>* active;
    Ref<Text>* amount;
    Ref<GameObject>* plus;
    Ref<PopupOpener>* popup;
    const char* art;
    const char* name;  // the button's object name, which the tutorial's pointer finds it by
    const char* popupName;
    void (Booster::*click)();
};

// One round control of the bottom row: a plate, its picture, a count badge in the corner.
GameObject* Control(GameObject* parent, const std::string& name, float x, const std::string& picture, Text** count) {
    // The plate keeps its taps while the picture and the badge give theirs up, so a tap on either
    // still reaches the button. That button is not made here: the caller adds it to the returned
    // object, and gets the count label through the last parameter.
    RectTransform* rt = ui::Rect(name, parent, kBottom, {104, 104}, {x, kRowY});
    ui::Picture(rt->gameObject(), "UI/button_blue", true);
    RectTransform* art = ui::Rect("Picture", rt->gameObject(), {0.5f, 0.5f}, {84, 84});
    ui::Picture(art->gameObject(), picture)->raycastTarget = false;
    RectTransform* badge = ui::Rect("Badge", rt->gameObject(), {1, 1}, {44, 44}, {-6, -6});
    ui::Picture(badge->gameObject(), "UI/circle")->color = Color::FromBytes(235, 70, 110);
    badge->gameObject()->GetComponent<Image>()->raycastTarget = false;
    *count = ui::Label(badge->gameObject(), "Count", "0", 24, {0.5f, 0.5f}, {44, 44});
    return rt->gameObject();
}

// The hint-request panel: 10 more hints for a rewarded ad once the free ones are used up.
GameObject* HintPanel(GameObject* parent) {
    RectTransform* shade = ui::Fill("MoreHints", parent);
    ui::Tint(shade->gameObject(), Color{0.04f, 0.04f, 0.04f, 0.6f});
    GameObject* panel = shade->gameObject();
    panel->SetActive(false);  // the controller wakes with the first show
    auto* request = panel->AddComponent<RequestHintController>();
    Ref<RequestHintController> owner(request);
    RectTransform* box = ui::Rect("Panel", panel, {0.5f, 0.5f}, {600, 520});
    ui::Picture(box->gameObject(), "UI/panel", true);
    RectTransform* ribbon = ui::Rect("Ribbon", box->gameObject(), {0.5f, 1}, {440, 96}, {0, -10});
    ui::Picture(ribbon->gameObject(), "UI/ribbon", true);
    ui::Label(ribbon->gameObject(), "Title", "More Hints", 40, {0.5f, 0.5f}, {420, 80}, {0, 6});
    RectTransform* icon = ui::Rect("Icon", box->gameObject(), {0.5f, 1}, {110, 110}, {0, -170});
    Image* bulb = ui::Picture(icon->gameObject(), "Icons/hint");
    bulb->raycastTarget = false;
    bulb->color = Color::FromBytes(250, 190, 60);  // a lit bulb; the white one vanishes on the panel
    Text* notif = ui::PanelText(box->gameObject(), "Text", RequestHintController::strNotif1, 30, {0.5f, 0.5f}, {520, 130}, {0, -20});
    notif->horizontalOverflow = HorizontalWrapMode::Wrap;
    request->txNotif = notif;
    request->objBtnYes = ui::PushButton(box->gameObject(), "Yes", "green", {0.5f, 0}, {260, 92}, {-140, 80}, [owner] {
        if (owner) owner->OnClickBtn_Watch();
    }, "video", "Watch")->gameObject();
    request->objBtnNo = ui::PushButton(box->gameObject(), "No", "red", {0.5f, 0}, {260, 92}, {140, 80}, [owner] {
        if (owner) owner->OnClickBtn_Close();
    }, "", "No")->gameObject();
    request->objBtnClose = ui::PushButton(box->gameObject(), "Close", "green", {0.5f, 0}, {230, 92}, {0, 80}, [owner] {
        if (owner) owner->OnClickBtn_Close();
    }, "", "OK")->gameObject();
    return panel;
}

// The pause button, at the right between the board and the booster row.
void PauseButton(Board* board, GameObject* canvas) {
    auto* opener = GameObject::Create("PausePopup", canvas)->AddComponent<PopupOpener>();
    opener->popupName = "Popups/PausePopup";  // built at the first open
    constexpr float side = 84;
    AnimatedButton* button = ui::PushButton(canvas, "Settings", "orange", {1, 0}, {side, side},
                                            {-60, kBottomRowHeight - side / 2}, nullptr, "pause");
    auto* settings = button->gameObject()->AddComponent<UISettings>();
    settings->board = board;
    settings->settingsPopup = opener;
    button->onClick().AddListener([s = Ref<UISettings>(settings)] {
        if (s) s->SettingsClick();
    });
}

// A scene object the board copies: kept inactive, drawn with the effects.
GameObject* Effect(GameObject* parent, const std::string& name, const std::string& sprite, float scale, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localScale = Vec3{scale, scale, 1};
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprites::Get(sprite);
    sr->sortingLayerName = "Effect";
    sr->sortingOrder = order;
    go->SetActive(false);
    return go;
}

}  // namespace

void BuildPlayBoardUi(Board* board, GameObject* canvas, GameObject* popupCanvas, GameObject* background) {
    // Bottom row: the hint button, then the five in-level boosters.
    Text* hintCount = nullptr;
    GameObject* hint = Control(canvas, "BtnSearch", -2.5f * kSlot, "Icons/hint", &hintCount);
    hint->AddComponent<AnimatedButton>()->onClick().AddListener([b = Ref<Board>(board)] {
        if (b) b->OnClick_ShowHint();
    });
    board->txHintTime = hintCount;
    hintCount->text = std::to_string(board->hintCount());

    GameObject* boosterObj = ui::Fill("Booster", canvas)->gameObject();
    auto* booster = boosterObj->AddComponent<Booster>();
    booster->board = board;
    GameObject* popups = GameObject::Create("BoosterPopups", boosterObj);
    const BoosterSlot slots[] = {
        {&booster->singleBooster, &booster->singleActive, &booster->singleAmount, &booster->single_PlusBtn,
         &booster->singleBoosterPopup, "single", "Single Booster", "SingleBoosterPopup", &Booster::SingleBoosterClick},
        {&booster->rowBooster, &booster->rowActive, &booster->rowAmount, &booster->row_PlusBtn,
         &booster->rowBoosterPopup, "row", "Row Booster", "RowBoosterPopup", &Booster::RowBoosterClick},
        {&booster->columnBooster, &booster->columnActive, &booster->columnAmount, &booster->column_PlusBtn,
         &booster->columnBoosterPopup, "column", "Column Booster", "ColumnBoosterPopup", &Booster::ColumnBoosterClick},
        {&booster->rainbowBooster, &booster->rainbowActive, &booster->rainbowAmount, &booster->rainbow_PlusBtn,
         &booster->rainbowBoosterPopup, "rainbow", "Rainbow Booster", "RainbowBoosterPopup", &Booster::RainbowBoosterClick},
        {&booster->ovenBooster, &booster->ovenActive, &booster->ovenAmount, &booster->oven_PlusBtn,
         &booster->ovenBoosterPopup, "oven", "Oven Booster", "OvenBoosterPopup", &Booster::OvenBoosterClick},
    };
    float x = -1.5f * kSlot;
    for (const BoosterSlot& s : slots) {
        Text* count = nullptr;
        GameObject* button = Control(boosterObj, s.name, x, std::string("Boosters/") + s.art, &count);
        x += kSlot;
        // The armed glow sits behind the picture; the plus mark covers the count when none are left.
        RectTransform* glow = ui::Rect("Active", button, {0.5f, 0.5f}, {150, 150});
        ui::Picture(glow->gameObject(), "UI/glow")->raycastTarget = false;
        glow->transform()->SetAsFirstSibling();
        glow->gameObject()->SetActive(false);
        RectTransform* plus = ui::Rect("Plus", button, {1, 1}, {44, 44}, {-6, -6});
        ui::Picture(plus->gameObject(), "UI/circle")->color = Color::FromBytes(90, 200, 90);
        RectTransform* plusIcon = ui::Rect("Icon", plus->gameObject(), {0.5f, 0.5f}, {34, 34});
        ui::Picture(plusIcon->gameObject(), "Icons/plus")->raycastTarget = false;
        plus->gameObject()->GetComponent<Image>()->raycastTarget = false;
        plus->gameObject()->SetActive(false);
        auto click = s.click;
        button->AddComponent<AnimatedButton>()->onClick().AddListener([bar = Ref<Booster>(booster), click] {
            if (bar) (bar.get()->*click)();
        });
        *s.button = button;
        *s.active = glow->gameObject();
        *s.amount = count;
        *s.plus = plus->gameObject();
        GameObject* openerObj = GameObject::Create(s.popupName, popups);
        auto* opener = openerObj->AddComponent<PopupOpener>();
        opener->popupName = std::string("Popups/") + s.popupName;  // built at the first open
        *s.popup = opener;
    }

    // The coin bar and the rate panel live among the popups: each is raised above them when shown.
    // The bar shows with the shops and the win and lose popups, whose backdrop leaves the bottom
    // row out of use, so it sits over that row: the targets and moves at the top stay in view. A
    // dark plate like the top bar's keeps the white amount readable.
    RectTransform* coinBar = ui::Rect("CoinBar", popupCanvas, kBottom, {300, 84}, {0, kRowY});
    RectTransform* coinBg = ui::Fill("Bg", coinBar->gameObject());
    ui::Picture(coinBg->gameObject(), "UI/topbar", true);
    RectTransform* coinIcon = ui::Rect("Coin", coinBg->gameObject(), {0, 0.5f}, {64, 64}, {44, 0});
    ui::Picture(coinIcon->gameObject(), "UI/coin");
    board->coinText = ui::Label(coinBg->gameObject(), "Coin Amount", "0", 38, {0.5f, 0.5f}, {190, 70}, {36, 0});
    board->objCoinBar = coinBar->gameObject();
    coinBar->gameObject()->SetActive(false);

    // Over the whole screen during the bonus sweep: a tap ends it at once.
    RectTransform* skip = ui::Fill("TapToSkip", canvas);
    ui::Tint(skip->gameObject(), Color{0, 0, 0, 0.001f});
    auto* skipper = skip->gameObject()->AddComponent<TapToSkip>();
    skip->gameObject()->AddComponent<AnimatedButton>()->onClick().AddListener([t = Ref<TapToSkip>(skipper)] {
        if (t) t->TapProgress();
    });
    skipper->objBtnTapToSkip = ui::Label(skip->gameObject(), "Caption", "Tap to skip", 38, {0.5f, 0}, {400, 60}, {0, 200})->gameObject();
    board->objTapToSkip = skip->gameObject();
    skip->gameObject()->SetActive(false);

    // The extra-moves offer, shown by the board at five moves left: between the board and the bottom row.
    AnimatedButton* offer = ui::PushButton(canvas, "BtnVideo5Move", "green", kBottom, {370, 96},
                                           {0, kRowY + 120}, {}, "video", "+10 Moves");
    auto* video5 = offer->gameObject()->AddComponent<Video5MoveController>();
    offer->onClick().AddListener([v = Ref<Video5MoveController>(video5)] {
        if (v) v->OnClickBtn_WatchVideo5Move();
    });
    offer->gameObject()->SetActive(false);
    board->objBtnVideo5Move = offer->gameObject();

    board->objHintGroup = HintPanel(canvas);
    PauseButton(board, canvas);
    board->objMenuRate = MakeMenuRate(popupCanvas);

    GameObject* templates = GameObject::Create("BoardTemplates");
    GameObject* glow = Effect(templates, "EffHint", "UI/glow", 1.2f, -1);
    glow->GetComponent<SpriteRenderer>()->sortingLayerName = "Default";
    board->objEffHint = glow;
    board->objEffBonus = Effect(templates, "EffBonus", "UI/star", 0.5f, 5);

    // The plus-five-moves badge starts at the centre of the screen and flies to the moves label.
    GameObject* plus5 = GameObject::Create("Plus5Moves", templates);
    auto* p5 = plus5->AddComponent<SpriteRenderer>();
    p5->sprite = Sprites::Get("Boosters/five_moves");
    p5->sortingLayerName = "Effect";
    p5->sortingOrder = 10;
    AddArrivalClip(plus5);
    plus5->SetActive(false);
    board->objPlus5MovesPopup = plus5;

    board->objBackGround = background;
    board->scriptComboAction = MakeComboPraise(canvas);
}
