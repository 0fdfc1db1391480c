/*
 * Builds the friends, rankings and feedback popups, their list rows, the level leaderboard strip
 * and two map buttons entirely in code. RegisterSocialPopups files the popup and row builders
 * under template paths; a popup's builder then creates the root and its controller, calls
 * PopupPanel for the common frame, and writes the widgets it makes into the controller's fields.
 * No player data is filled in here: rows leave with empty or placeholder texts, and the
 * controllers and unit components hold the references needed to fill them. Tabs, list contents,
 * sprites and row templates are tied together by index alone, so their arrays must keep the same
 * order. RegisterSocialPopups has to run before AddLevelLeaderboard or a popup builder, since
 * these load row templates by path.
 */
#include "content/scenes/SocialPopups.h"

#include <array>
#include <functional>
#include <string>

#include "content/ui/UiKit.h"
#include "online/FriendButtonNotif.h"
#include "online/FriendsListController.h"
#include "online/LeaderBoardLevelController.h"
#include "online/LeaderboardObjCtr.h"
#include "online/RankListController.h"
#include "online/TheEmailController.h"
#include "online/UnitRankList.h"
#include "online/UnitFriendsList.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Sprites.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "screens/AnimatedButton.h"
#include "screens/MapScene.h"
#include "screens/Popup.h"

namespace {

// These paths are used twice, once to register a builder and once to load the row, so sharing the
// constant keeps the two from drifting apart.
constexpr const char* kFriendRow = "Prefabs/Social/FriendRow";
constexpr const char* kRecommendRow = "Prefabs/Social/RecommendRow";
constexpr const char* kRequestRow = "Prefabs/Social/RequestRow";
constexpr const char* kRandomActiveRow = "Prefabs/Social/RandomActiveRow";
// Indexed by ranking kind: 0 level, 1 stars, 2 coins. RankRow, the contents and the tabs in
// RankListPopup use the same numbers.
constexpr const char* kRankRows[] = {"Prefabs/Social/RankRowLevel", "Prefabs/Social/RankRowStar", "Prefabs/Social/RankRowCoin"};
constexpr const char* kLeaderboardRow = "Prefabs/Social/LeaderboardRow";
constexpr const char* kFeedbackPopup = "Popups/FeedbackPopup";
// The row builders compute text widths from this size, so changing the width moves the right edge
// of the name box but not the fixed star and coin columns.
constexpr Vec2 kRowSize{540, 112};

// Turns a component's argument-free method into a button callback. It captures a Ref rather than
// the raw pointer and tests it at each press, so a press does nothing once the Ref is empty.
template <class T>
std::function<void()> Call(T* target, void (T::*handler)()) {
    return [owner = Ref<T>(target), handler] {
        if (owner) (owner.get()->*handler)();
    };
}

// A text that comes from the server: one line, cut at the box's right edge, never wider.
Text* ServerText(GameObject* parent, const std::string& name, int size, Vec2 anchor, Vec2 box, Vec2 offset,
                 TextAnchor align = TextAnchor::MiddleLeft) {
    Text* t = ui::PanelText(parent, name, "", size, anchor, box, offset);
    // Wrapping keeps the text inside the box's width and truncation drops what falls below its
    // height. The one-line result therefore depends on the box being too low for a second line, as
    // with size 28 in a 38-high name box.
    t->horizontalOverflow = HorizontalWrapMode::Wrap;
    t->verticalOverflow = VerticalWrapMode::Truncate;
    t->alignment = align;
    return t;
}

// A number from the server: shrunk to fit its box, never cut (a cut number would read as another).
Text* NumberText(GameObject* parent, const std::string& name, int size, Vec2 anchor, Vec2 box, Vec2 offset,
                 TextAnchor align = TextAnchor::MiddleLeft) {
    Text* t = ServerText(parent, name, size, anchor, box, offset, align);
    // Must come after ServerText, which has just set Wrap; with wrapping left on, a long number
    // could break onto a hidden second line.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;  // one line, the size chosen to fit its width
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 9;
    // The requested size is the upper limit, so short numbers keep the normal look and fitting
    // only ever shrinks them, down to size 9.
    t->resizeTextMaxSize = size;
    return t;
}

// The player's picture with the child "Initial" the placeholder avatar writes into.
Image* Avatar(GameObject* parent, Vec2 anchor, float size, Vec2 offset) {
    RectTransform* rt = ui::Rect("Avatar", parent, anchor, {size, size}, offset);
    Image* picture = ui::Picture(rt->gameObject(), "UI/circle");
    picture->raycastTarget = false;
    // The letter is half the picture's size, so an 84 avatar gets size 42. The question mark
    // stands until something else is written.
    ui::Label(rt->gameObject(), "Initial", "?", static_cast<int>(size * 0.5f), {0.5f, 0.5f}, {size, size});
    return picture;
}

// Stars and coins side by side: an icon and a number each.
struct Counts {
    Text* star;
    Text* coin;
};
// `x` is the centre of the star icon and `gap` the distance from there to the coin icon. Both
// pairs sit at -22, on the lower line of the row beneath the name at 22.
Counts StarAndCoin(GameObject* row, float x, float gap) {
    Counts out{};
    const char* icons[] = {"UI/star", "UI/coin"};
    for (int i = 0; i < 2; ++i) {
        RectTransform* icon = ui::Rect(i ? "CoinIcon" : "StarIcon", row, {0, 0.5f}, {34, 34}, {x + i * gap, -22});
        ui::Picture(icon->gameObject(), icons[i])->raycastTarget = false;
        // The number gets what the gap leaves after 40 for the icon and its margins. With x 320
        // and gap 110 the star icon covers 303 to 337, its number 342 to 412, and the coin icon
        // starts at 413.
        const float w = gap - 40;
        Text* t = NumberText(row, i ? "Coin" : "Star", 24, {0, 0.5f}, {w, 34}, {x + 22 + w / 2 + i * gap, -22});
        (i ? out.coin : out.star) = t;
    }
    return out;
}

// Built without a parent, because the plate is the root of a row template and gets its place when
// a list takes it in.
GameObject* RowPlate(const std::string& name) {
    RectTransform* rt = ui::Rect(name, nullptr, {0.5f, 1}, kRowSize);
    ui::Picture(rt->gameObject(), "UI/panel_inner", true);
    return rt->gameObject();
}

// The shared look of every friends-popup row; `rank` leaves room for a place number on the left,
// `button` for a button on the right.
template <class Row>
Row* FriendRowBody(GameObject* row, bool rank, bool button) {
    // Row may be any component with ImgAvatar, txName, txLevel, txStar and txCoin, which is how
    // three kinds of row share this layout without a common base being needed here.
    auto* unit = row->AddComponent<Row>();
    // With a place number the avatar's centre is 114 and the texts start at 170; without one they
    // are 60 and 116. The 70 matches the right edge of the 60-wide number that FriendRow centres
    // at 40.
    const float left = rank ? 70 : 16;
    unit->ImgAvatar = Avatar(row, {0, 0.5f}, 84, {left + 44, 0});
    const float textX = left + 100;
    // The 124 kept free for a button covers its 104 width and the margins around it: the name ends
    // at 416 and the button covers 426 to 530. Rows without a button keep a margin of 16.
    const float width = kRowSize.x - textX - (button ? 124 : 16);
    unit->txName = ServerText(row, "Name", 28, {0, 0.5f}, {width, 38}, {textX + width / 2, 22});
    // The lower line is squeezed as well when there is a button. Level then covers 116 to 226 and
    // the coin number ends at 424, just short of the button's left edge; the wider values would
    // run beneath it.
    const float levelWidth = button ? 110 : 130;
    unit->txLevel = NumberText(row, "Level", 22, {0, 0.5f}, {levelWidth, 30}, {textX + levelWidth / 2, -22});
    Counts c = StarAndCoin(row, textX + levelWidth + 20, button ? 98 : 110);
    unit->txStar = c.star;
    unit->txCoin = c.coin;
    return unit;
}

// Both variants carry the same UnitFriendsList component and differ in name and plate colour only,
// so code that fills one can fill the other.
GameObject* FriendRow(bool randomActive) {
    GameObject* row = RowPlate(randomActive ? "RandomActiveRow" : "FriendRow");
    auto* unit = FriendRowBody<UnitFriendsList>(row, true, false);
    unit->txRank = NumberText(row, "Rank", 34, {0, 0.5f}, {60, 50}, {40, 0}, TextAnchor::MiddleCenter);
    if (randomActive) {
        // Not a friend yet: a softer plate tells them apart.
        row->GetComponent<Image>()->color = Color{1, 1, 1, 0.75f};
    }
    return row;
}

// The handler is a member of the same Row type that FriendRowBody adds, so a press acts on this
// row's own component and needs no lookup of which player was meant.
template <class Row>
GameObject* ButtonRow(const char* name, const char* button, const char* colour, const char* caption,
                      void (Row::*onClick)()) {
    GameObject* row = RowPlate(name);
    auto* unit = FriendRowBody<Row>(row, false, true);
    ui::PushButton(row, button, colour, {1, 0.5f}, {104, 66}, {-62, 0}, Call(unit, onClick), "", caption);
    return row;
}

// A scrolling list under `parent`: the viewport (masked) and one content per tab, rows top to bottom.
RectTransform* ListContent(GameObject* view, const std::string& name) {
    RectTransform* content = ui::Rect(name, view, {0.5f, 1}, {0, 0});
    // Anchoring to both top corners with a zero size makes the content as wide as the viewport,
    // and the top pivot makes it grow downwards, so added rows do not shift the ones above.
    content->anchorMin = Vec2{0, 1};
    content->anchorMax = Vec2{1, 1};
    content->pivot = Vec2{0.5f, 1};
    // Set again after the anchors and pivot have changed, so that the zero offset refers to the
    // new top edge.
    content->SetAnchoredPosition(Vec2{0, 0});
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 10;
    layout->padding.top = 6;
    layout->childAlignment = TextAnchor::UpperCenter;
    // The height follows the rows, which gives the scroll its range. Three rows of 112 come to 6 +
    // 336 + 20 = 362, the 20 being two gaps of 10.
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    return content;
}

// The dimmed popup root with its panel, ribbon title and close button; returns the panel.
GameObject* PopupPanel(GameObject* root, const std::string& title, Vec2 size, std::function<void()> onClose) {
    // The caller adds its own controller to the root first and places its content in the returned
    // panel, so the root holds the popup's behaviour and the panel what is seen.
    root->AddComponent<Animator>(PopupAnimatorController(PopupConvention::OpenClose));
    root->AddComponent<Popup>();
    GameObject* panel = ui::Rect("Panel", root, {0.5f, 0.5f}, size, {0, -20})->gameObject();
    ui::Picture(panel, "UI/panel", true);
    RectTransform* ribbon = ui::Rect("Ribbon", panel, {0.5f, 1}, {480, 106}, {0, -4});
    ui::Picture(ribbon->gameObject(), "UI/ribbon", true)->raycastTarget = false;
    ui::Label(ribbon->gameObject(), "Title", title, 44, {0.5f, 0.5f}, {440, 86}, {0, 6});
    ui::PushButton(panel, "BtnClose", "red", {1, 1}, {84, 84}, {-22, -22}, std::move(onClose), "close");
    return panel;
}

// The offline panel: a line that says the screen needs the network.
GameObject* OfflinePanel(GameObject* panel, Vec2 size, const std::string& line) {
    // It takes up much the same area as the active panel and is not hidden here. Both go to the
    // controller as objPanelActive and objPanelInactive, so one can be shown in place of the
    // other.
    RectTransform* off = ui::Rect("PanelInactive", panel, {0.5f, 0.5f}, size, {0, -40});
    ui::Picture(off->gameObject(), "UI/panel_inner", true);
    RectTransform* icon = ui::Rect("Icon", off->gameObject(), {0.5f, 0.5f}, {120, 120}, {0, 80});
    ui::Picture(icon->gameObject(), "Icons/info")->color = Color::FromBytes(150, 120, 200);
    Text* t = ui::PanelText(off->gameObject(), "Line", line, 32, {0.5f, 0.5f}, {size.x - 60, 120}, {0, -50});
    t->horizontalOverflow = HorizontalWrapMode::Wrap;
    return off->gameObject();
}

// The controller is created before the panel because the close button's callback needs it; the
// rest of the function fills its fields.
GameObject* FriendsListPopup() {
    GameObject* root = ui::Fill("FriendsList", nullptr)->gameObject();
    auto* c = root->AddComponent<FriendsListController>();
    GameObject* panel = PopupPanel(root, "Friends", {640, 1020}, Call(c, &FriendsListController::OnClickBtn_Close_FriendsList));

    RectTransform* active = ui::Rect("PanelActive", panel, {0.5f, 0.5f}, {600, 860}, {0, -60});
    c->objPanelActive = active->gameObject();
    c->objPanelInactive = OfflinePanel(panel, {580, 700}, "Friends need the network.\nThey show here as soon as you are online.");

    RectTransform* frame = ui::Rect("TabFrame", active->gameObject(), {0.5f, 1}, {600, 80}, {0, -40});
    c->ImgTabFrame = ui::Picture(frame->gameObject(), "Social/tab_0");
    c->ImgTabFrame->raycastTarget = false;
    const char* captions[] = {"Friends", "Recommend", "Request"};
    for (int i = 0; i < 3; ++i) {
        // Index i means the same tab in arrSpriteTab, arrObjListTab, arrListContent and
        // OnClickBtn_Tab: 0 friends, 1 recommended, 2 requests. Reordering the captions alone
        // would put a title over the wrong list.
        c->arrSpriteTab[i] = Sprites::Get("Social/tab_" + std::to_string(i));
        RectTransform* tab = ui::Rect(std::string("Tab") + captions[i], active->gameObject(), {0.5f, 1}, {192, 72},
                                      {-200.0f + 200 * i, -40});
        // Invisible, but the tab needs a picture to receive taps; the visible tab shapes come from
        // the single frame picture behind all three.
        ui::Picture(tab->gameObject(), "UI/white")->color = Color{1, 1, 1, 0};
        // The label must be the tab's first child: the counts are written into it.
        Text* label = ServerText(tab->gameObject(), "Label", 26, {0.5f, 0.5f}, {184, 36}, {}, TextAnchor::MiddleCenter);
        label->text = captions[i];
        label->resizeTextForBestFit = true;  // "Recommend (10)" still fits
        label->resizeTextMinSize = 16;
        label->resizeTextMaxSize = 26;
        auto* press = tab->gameObject()->AddComponent<AnimatedButton>();
        // Call cannot be used because this handler takes an argument. The index is captured by
        // value, as the loop variable is gone by the time of a press.
        press->onClick().AddListener([owner = Ref<FriendsListController>(c), i] {
            if (owner) owner->OnClickBtn_Tab(i);
        });
        c->arrObjListTab[i] = tab->gameObject();
    }

    // Add by id: the field, the button and the result line, above the list on the Friends tab.
    RectTransform* group = ui::Rect("GroupAddFriends", active->gameObject(), {0.5f, 1}, {580, 124}, {0, -150});
    c->objGroupAddFriends = group->gameObject();
    RectTransform* field = ui::Rect("InputFID", group->gameObject(), {0, 1}, {380, 70}, {196, -38});
    ui::Picture(field->gameObject(), "UI/panel_inner", true);
    Text* typed = ServerText(field->gameObject(), "Text", 30, {0.5f, 0.5f}, {350, 60}, {});
    // The hint has the same box as the typed text, so both begin at the same place in the field.
    Text* hint = ServerText(field->gameObject(), "Placeholder", 26, {0.5f, 0.5f}, {350, 60}, {});
    hint->text = "Player ID";
    hint->color = Color::FromBytes(160, 140, 190);
    auto* input = field->gameObject()->AddComponent<InputField>();
    input->textComponent = typed;
    input->placeholder = hint;
    input->contentType = InputField::ContentType::IntegerNumber;
    input->characterLimit = 10;
    c->inputFID = input;
    ui::PushButton(group->gameObject(), "BtnAddFriend", "green", {1, 1}, {180, 70}, {-92, -38},
                   Call(c, &FriendsListController::OnClickBtn_AddFriendByID), "plus", "Add");
    c->txResultAddFriends = ServerText(group->gameObject(), "Result", 24, {0.5f, 0}, {570, 36}, {0, 14},
                                       TextAnchor::MiddleCenter);

    // The list: 567 wide, as tall as the tab leaves room for, from just below the tabs' row down.
    RectTransform* view = ui::Rect("Viewport", active->gameObject(), {0.5f, 0}, {567, 578}, {0, 150});
    // With the pivot at the bottom, the offset of 150 is the lower edge, and a change of height
    // moves only the top. That keeps the list clear of the Send button, whose top is at 62 + 42 =
    // 104.
    view->pivot = Vec2{0.5f, 0};
    // The transparent picture lets a drag that starts between rows or below the last one still
    // reach the scroll.
    ui::Picture(view->gameObject(), "UI/white")->color = Color{1, 1, 1, 0};
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    c->pScroll = scroll;
    c->rectViewPort = view;
    const char* contents[] = {"ContentFriends", "ContentRecommend", "ContentRequest"};
    // All three contents lie on top of each other in one viewport, so only the chosen tab's
    // content should be active.
    for (int i = 0; i < 3; ++i) c->arrListContent[i] = ListContent(view->gameObject(), contents[i]);
    // The scroll moves a single content, so switching tabs has to change this reference too. It
    // begins with the recommended list.
    scroll->content = c->arrListContent[1];

    ui::PushButton(active->gameObject(), "BtnSendRequest", "orange", {0.5f, 0}, {300, 84}, {0, 62},
                   Call(c, &FriendsListController::SendRequestAndReload), "friends", "Send");

    // Entries 0 to 2 follow the tab order. Entry 3 is an extra row without a tab of its own, for
    // players who are not friends yet.
    for (int u = 0; u < 4; ++u) {
        const char* paths[] = {kFriendRow, kRecommendRow, kRequestRow, kRandomActiveRow};
        c->arrprefUnit[u] = Templates::Load(paths[u]);
    }
    return root;
}


// A ranking row: the place (a medal for 1 to 3), the picture, the name, and level, stars and coins
// with the kind's own value in the accent colour.
UnitRankList* RankRowBody(GameObject* row, int kind) {
    // Used for the rows in the lists and for the player's own plates alike, so a change to the
    // layout shows in both.
    auto* unit = row->AddComponent<UnitRankList>();
    // The sprite index is the place minus one: first place uses index 0, which holds medal_1.
    for (int m = 0; m < 3; ++m) unit->pArrSpriteRank[m] = Sprites::Get("Social/medal_" + std::to_string(m + 1));
    RectTransform* medal = ui::Rect("ImgRank", row, {0, 0.5f}, {66, 66}, {40, 0});
    unit->ImgRank = ui::Picture(medal->gameObject(), "Social/medal_1");
    unit->ImgRank->raycastTarget = false;
    // The number shares its centre with the medal, so a row should show one or the other.
    unit->txRank = NumberText(row, "Rank", 30, {0, 0.5f}, {70, 50}, {40, 0}, TextAnchor::MiddleCenter);
    unit->ImgAvatar = Avatar(row, {0, 0.5f}, 80, {120, 0});
    const float textX = 172;
    const float width = kRowSize.x - textX - 16;
    unit->txName = ServerText(row, "Name", 28, {0, 0.5f}, {width, 38}, {textX + width / 2, 22});
    unit->txLevel = NumberText(row, "Level", 22, {0, 0.5f}, {130, 30}, {textX + 65, -22});
    Counts c = StarAndCoin(row, textX + 140, 110);
    unit->txStar = c.star;
    unit->txCoin = c.coin;
    const Color accent = Color::FromBytes(226, 80, 40);
    // Kind 0 picks the level and 1 the stars; any other value falls through to the coins.
    Text* key = kind == 0 ? unit->txLevel.get() : kind == 1 ? unit->txStar.get() : unit->txCoin.get();
    key->color = accent;
    return unit;
}

GameObject* RankRow(int kind) {
    GameObject* row = RowPlate("RankRow");
    RankRowBody(row, kind);
    return row;
}

// One tab row: three tabs on a frame picture; `onTab` gets the index.
void TabRow(GameObject* parent, const std::string& prefix, const char* const captions[3], float y,
            std::array<Ref<GameObject>, 3>& tabs, Ref<Image>& frameOut, std::function<void(int)> onTab) {
    RectTransform* frame = ui::Rect(prefix + "Frame", parent, {0.5f, 1}, {600, 80}, {0, y});
    frameOut = ui::Picture(frame->gameObject(), "Social/tab_0");
    frameOut->raycastTarget = false;
    for (int i = 0; i < 3; ++i) {
        RectTransform* tab = ui::Rect(prefix + captions[i], parent, {0.5f, 1}, {192, 72}, {-200.0f + 200 * i, y});
        ui::Picture(tab->gameObject(), "UI/white")->color = Color{1, 1, 1, 0};
        Text* label = ServerText(tab->gameObject(), "Label", 26, {0.5f, 0.5f}, {184, 36}, {}, TextAnchor::MiddleCenter);
        label->text = captions[i];
        auto* press = tab->gameObject()->AddComponent<AnimatedButton>();
        // Each listener keeps its own copy of onTab, since the parameter ends with this call while
        // the presses come later.
        press->onClick().AddListener([onTab, i] { onTab(i); });
        tabs[i] = tab->gameObject();
    }
}

// Two independent choices select a ranking, the period and the kind. The lists, row templates and
// own plates exist per kind only, so changing the period means refilling the same lists.
GameObject* RankListPopup() {
    GameObject* root = ui::Fill("RankList", nullptr)->gameObject();
    auto* c = root->AddComponent<RankListController>();
    GameObject* panel = PopupPanel(root, "Rankings", {640, 1060}, Call(c, &RankListController::OnClickBtn_Close_FriendsList));
    RectTransform* active = ui::Rect("PanelActive", panel, {0.5f, 0.5f}, {600, 900}, {0, -60});
    c->objPanelActive = active->gameObject();
    c->objPanelInactive = OfflinePanel(panel, {580, 700}, "Rankings need the network.\nThey show here as soon as you are online.");
    Ref<RankListController> owner(c);
    const char* periods[] = {"Today", "This week", "All time"};
    // The rows are placed by their centres: the 80-high frames at -40 and -130 leave a gap of 10,
    // and the viewport's top at -448 + 268 = -180 leaves another 10.
    TabRow(active->gameObject(), "TabTime", periods, -40, c->arrObjListTabTime, c->ImgTabTimeFrame, [owner](int i) {
        if (owner) owner->OnClickBtn_TabTime(i);
    });
    const char* kinds[] = {"Level", "Stars", "Coins"};
    TabRow(active->gameObject(), "TabType", kinds, -130, c->arrObjListTabType, c->ImgTabTypeFrame, [owner](int i) {
        if (owner) owner->OnClickBtn_TabType(i);
    });
    for (int i = 0; i < 3; ++i) c->arrSpriteTab[i] = Sprites::Get("Social/tab_" + std::to_string(i));

    RectTransform* view = ui::Rect("Viewport", active->gameObject(), {0.5f, 1}, {567, 536}, {0, -448});
    ui::Picture(view->gameObject(), "UI/white")->color = Color{1, 1, 1, 0};
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    c->pScroll = scroll;
    const char* contents[] = {"ContentLevel", "ContentStar", "ContentCoin"};
    for (int i = 0; i < 3; ++i) {
        c->arrListContent[i] = ListContent(view->gameObject(), contents[i]);
        c->arrprefUnit[i] = Templates::Load(kRankRows[i]);
    }
    // Starts on the level list, matching the first tab and its frame picture.
    scroll->content = c->arrListContent[0];
    // Added after the contents so that it draws over them, and kept as a child of the viewport
    // rather than a content so that it does not scroll away.
    Text* loading = ui::PanelText(view->gameObject(), "Loading", "Loading...", 34, {0.5f, 0.5f}, {400, 60});
    c->objLazyLoading = loading->gameObject();
    loading->gameObject()->SetActive(false);

    // The player's own place in each kind, below the list on a golden plate.
    ui::PanelText(active->gameObject(), "YouTitle", "You", 28, {0.5f, 0}, {200, 36}, {0, 146});
    // Pointers to the three separate controller fields let one loop fill them in kind order.
    Ref<UnitRankList>* own[] = {&c->UserUnit_TopLevel, &c->UserUnit_TopStar, &c->UserUnit_TopCoin};
    const char* ownNames[] = {"UserUnit_TopLevel", "UserUnit_TopStar", "UserUnit_TopCoin"};
    for (int i = 0; i < 3; ++i) {
        // The three plates share one position, so only the one for the current kind should be
        // visible at a time.
        RectTransform* rt = ui::Rect(ownNames[i], active->gameObject(), {0.5f, 0}, kRowSize, {0, 66});
        ui::Picture(rt->gameObject(), "UI/button_yellow", true)->raycastTarget = false;
        *own[i] = RankRowBody(rt->gameObject(), i);
    }
    return root;
}

// One place on the level popup's strip: the place, the picture with its medal, name and score.
GameObject* LeaderboardRow() {
    // A narrow upright card, unlike the wide rows of the popups, because the strip scrolls
    // sideways.
    RectTransform* rt = ui::Rect("LeaderboardRow", nullptr, {0, 0.5f}, {128, 186});
    GameObject* row = rt->gameObject();
    ui::Picture(row, "UI/panel_inner", true);
    auto* unit = row->AddComponent<LeaderboardObjCtr>();
    unit->txRank = ui::PanelText(row, "Rank", "", 26, {0.5f, 1}, {120, 32}, {0, -20});
    unit->IconAvata = Avatar(row, {0.5f, 0.5f}, 72, {0, 10});
    // Here the medals are three stacked objects switched on and off, whereas RankRowBody has one
    // picture with exchangeable sprites. All start hidden, so a place below third needs no change;
    // entry m belongs to place m + 1.
    for (int m = 0; m < 3; ++m) {
        RectTransform* medal = ui::Rect("Medal" + std::to_string(m + 1), row, {1, 1}, {44, 44}, {-20, -22});
        ui::Picture(medal->gameObject(), "Social/medal_" + std::to_string(m + 1))->raycastTarget = false;
        medal->gameObject()->SetActive(false);
        unit->objRank[m] = medal->gameObject();
    }
    unit->txName = ServerText(row, "Name", 20, {0.5f, 0}, {116, 28}, {0, 50}, TextAnchor::MiddleCenter);
    unit->txScore = NumberText(row, "Score", 22, {0.5f, 0}, {116, 30}, {0, 22}, TextAnchor::MiddleCenter);
    return row;
}


// The text is fixed and shorter than its box, so it wraps over several lines instead of using
// ServerText, which would cut it after the first.
GameObject* FeedbackPopup() {
    GameObject* root = ui::Fill("FeedbackPopup", nullptr)->gameObject();
    auto* mail = root->AddComponent<TheEmailController>();
    GameObject* panel = PopupPanel(root, "Feedback", {600, 620}, Call(mail, &TheEmailController::OnClickBtn_Close));
    RectTransform* icon = ui::Rect("Icon", panel, {0.5f, 1}, {110, 110}, {0, -170});
    ui::Picture(icon->gameObject(), "Icons/info")->color = Color::FromBytes(150, 120, 200);
    Text* line = ui::PanelText(panel, "Line",
                               "Found a bug or have an idea? Your mail app opens with a note about your game "
                               "that helps us find the problem.",
                               28, {0.5f, 1}, {520, 170}, {0, -320});
    line->horizontalOverflow = HorizontalWrapMode::Wrap;
    ui::PushButton(panel, "BtnSendFeedback", "green", {0.5f, 0}, {320, 100}, {0, 90},
                   Call(mail, &TheEmailController::OnClickBtn_SendFeedback), "", "Write to us");
    return root;
}
}  // namespace

// Rows are registered before the popup whose builder loads them. Keep that order when adding a
// row, and add its path to the array its popup reads.
void RegisterSocialPopups() {
    Templates::Register(kFriendRow, [] { return FriendRow(false); });
    Templates::Register(kRandomActiveRow, [] { return FriendRow(true); });
    Templates::Register(kRecommendRow, [] {
        return ButtonRow<UnitRecommendList>("RecommendRow", "BtnAdd", "green", "Add", &UnitRecommendList::OnClickBtn_Add);
    });
    Templates::Register(kRequestRow, [] {
        return ButtonRow<UnitAcceptList>("RequestRow", "BtnOk", "blue", "OK", &UnitAcceptList::OnClickBtn_Ok);
    });
    Templates::Register("Popups/FriendsList", FriendsListPopup);
    // The kind is captured by value, because the builder outlives the loop.
    for (int kind = 0; kind < 3; ++kind) Templates::Register(kRankRows[kind], [kind] { return RankRow(kind); });
    Templates::Register("Popups/RankList", RankListPopup);
    Templates::Register(kLeaderboardRow, LeaderboardRow);
    Templates::Register(kFeedbackPopup, FeedbackPopup);
}

// Unlike the popups, this is built straight into an existing popup. The row template is loaded at
// the end, so its path must already be registered.
void AddLevelLeaderboard(GameObject* popup) {
    RectTransform* strip = ui::Rect("LeaderBoard", popup, {0.5f, 0.5f}, {640, 220}, {0, -500});
    ui::Picture(strip->gameObject(), "UI/panel", true);
    auto* board = strip->gameObject()->AddComponent<LeaderBoardLevelController>();
    RectTransform* view = ui::Rect("Viewport", strip->gameObject(), {0.5f, 0.5f}, {600, 190});
    ui::Picture(view->gameObject(), "UI/white")->color = Color{1, 1, 1, 0};
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->vertical = false;
    RectTransform* content = ui::Rect("Content", view->gameObject(), {0, 0.5f}, {0, 190});
    // Anchored to the left edge with a left pivot, the content grows to the right and the first
    // place stays at the start of the strip.
    content->anchorMin = Vec2{0, 0};
    content->anchorMax = Vec2{0, 1};
    content->pivot = Vec2{0, 0.5f};
    content->SetAnchoredPosition(Vec2{0, 0});
    auto* layout = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 8;
    layout->padding.left = 4;
    layout->padding.right = 4;
    layout->childAlignment = TextAnchor::MiddleLeft;
    // The width follows the cards. Ten of them come to 4 + 1280 + 72 + 4 = 1360 in a viewport of
    // 600, so the rest is reached by scrolling.
    content->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    board->m_pScroll = scroll;
    board->pObjParrentLB = content;
    board->prefUnitLeaderBoard = Templates::Load(kLeaderboardRow);
}

// Both buttons hang from the bottom right corner, one above the other: at 110 high, centres of 375
// and 500 leave 15 between them. The Ref to the map is tested at each press.
void AddSocialButtons(GameObject* canvas, MapScene* map) {
    Ref<MapScene> mapRef(map);
    // The name comes from FriendButtonNotif's own constant, so a change there carries over to the
    // button.
    AnimatedButton* friends = ui::PushButton(canvas, FriendButtonNotif::kButtonName, "purple", {1, 0}, {110, 110},
                                             {-85, 375}, [mapRef] { if (mapRef) mapRef->OnClickBtn_FriendsList(); },
                                             "friends");
    auto* notif = friends->gameObject()->AddComponent<FriendButtonNotif>();
    RectTransform* badge = ui::Rect("Notif", friends->gameObject(), {1, 1}, {46, 46}, {-4, -4});
    ui::Picture(badge->gameObject(), "UI/button_red", true)->raycastTarget = false;
    notif->txWaitAcceptNotif = ui::Label(badge->gameObject(), "Count", "0", 24, {0.5f, 0.5f}, {46, 40}, {0, 1});
    notif->pObjNotif = badge->gameObject();
    // Hidden at first, so that the placeholder 0 does not show as a count of waiting requests.
    badge->gameObject()->SetActive(false);
    ui::PushButton(canvas, "BtnRank", "yellow", {1, 0}, {110, 110}, {-85, 500},
                   [mapRef] { if (mapRef) mapRef->OnClickBtn_RankList(); }, "trophy");
}
