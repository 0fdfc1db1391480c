/*
 * Runs the in-level boosters, from showing their buttons to paying for their use. Lookups keyed by
 * booster type tie each one to its unlock level, saved count and widgets, so the rest of the code
 * can loop over one list. A press goes through Click, which opens the popup when none are left,
 * cancels an armed booster or arms a new one. Arming sets the board's booster field and blocks the
 * other buttons; BoosterComplete then releases them and takes one off the saved count.
 */
#include "board/Booster.h"

#include <string>

#include "board/Board.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AudioManager.h"
#include "screens/NewHelpController.h"
#include "screens/PopupOpener.h"

// Set by Awake and cleared by OnDestroy, so it is null while no booster bar exists.
Ref<Booster> Booster::instance;

namespace {

// Start, the refresh and the locking of buttons loop over this list. A new booster needs an entry
// here, a case in each lookup below and a number that Slot accepts.
constexpr BOOSTER_TYPE kInLevel[] = {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::ROW_BREAKER, BOOSTER_TYPE::COLUMN_BREAKER,
                                     BOOSTER_TYPE::RAINBOW_BREAKER, BOOSTER_TYPE::OVEN_BREAKER};

}  // namespace

// These levels are also the lesson levels: ShowLessonStep2 picks cards made for levels 7, 12, 15,
// 18 and 25, so a change here must be matched there. Types outside the list give 0.
int Booster::UnlockLevel(BOOSTER_TYPE type) {
    switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return 7;
    case BOOSTER_TYPE::ROW_BREAKER: return 12;
    case BOOSTER_TYPE::COLUMN_BREAKER: return 15;
    case BOOSTER_TYPE::RAINBOW_BREAKER: return 18;
    case BOOSTER_TYPE::OVEN_BREAKER: return 25;
    default: return 0;
    }
}

// Read from the saved data at each call, with no copy kept here. Types outside the list give 0,
// which is how BoosterComplete stops when nothing was armed.
int Booster::Count(BOOSTER_TYPE type) {
    switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return GameData::GetSingleBreaker();
    case BOOSTER_TYPE::ROW_BREAKER: return GameData::GetRowBreaker();
    case BOOSTER_TYPE::COLUMN_BREAKER: return GameData::GetColumnBreaker();
    case BOOSTER_TYPE::RAINBOW_BREAKER: return GameData::GetRainbowBreaker();
    case BOOSTER_TYPE::OVEN_BREAKER: return GameData::GetOvenBreaker();
    default: return 0;
    }
}

// Takes the new total, not the difference.
void Booster::SaveCount(BOOSTER_TYPE type, int count) {
    switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER: GameData::SaveSingleBreaker(count); break;
    case BOOSTER_TYPE::ROW_BREAKER: GameData::SaveRowBreaker(count); break;
    case BOOSTER_TYPE::COLUMN_BREAKER: GameData::SaveColumnBreaker(count); break;
    case BOOSTER_TYPE::RAINBOW_BREAKER: GameData::SaveRainbowBreaker(count); break;
    case BOOSTER_TYPE::OVEN_BREAKER: GameData::SaveOvenBreaker(count); break;
    default: break;
    }
}

// Index into interactable_. Numbers 1 to 5 map to themselves and anything else shares entry 0, so
// an unexpected type cannot index past the boosters' entries.
size_t Booster::Slot(BOOSTER_TYPE type) {
    int k = static_cast<int>(type);
    return k >= 1 && k <= 5 ? static_cast<size_t>(k) : 0;
}

// This and the widget lookups below give null for a type outside the list or a widget that is not
// set, so callers test the result.
GameObject* Booster::Button(BOOSTER_TYPE type) const {
    switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return singleBooster.get();
    case BOOSTER_TYPE::ROW_BREAKER: return rowBooster.get();
    case BOOSTER_TYPE::COLUMN_BREAKER: return columnBooster.get();
    case BOOSTER_TYPE::RAINBOW_BREAKER: return rainbowBooster.get();
    case BOOSTER_TYPE::OVEN_BREAKER: return ovenBooster.get();
    default: return nullptr;
    }
}

// The mark shown while the booster is armed.
GameObject* Booster::Highlight(BOOSTER_TYPE type) const {
    switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return singleActive.get();
    case BOOSTER_TYPE::ROW_BREAKER: return rowActive.get();
    case BOOSTER_TYPE::COLUMN_BREAKER: return columnActive.get();
    case BOOSTER_TYPE::RAINBOW_BREAKER: return rainbowActive.get();
    case BOOSTER_TYPE::OVEN_BREAKER: return ovenActive.get();
    default: return nullptr;
    }
}

// Shown when the count is zero, the same case in which a press opens the popup.
GameObject* Booster::PlusMark(BOOSTER_TYPE type) const {
    switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return single_PlusBtn.get();
    case BOOSTER_TYPE::ROW_BREAKER: return row_PlusBtn.get();
    case BOOSTER_TYPE::COLUMN_BREAKER: return column_PlusBtn.get();
    case BOOSTER_TYPE::RAINBOW_BREAKER: return rainbow_PlusBtn.get();
    case BOOSTER_TYPE::OVEN_BREAKER: return oven_PlusBtn.get();
    default: return nullptr;
    }
}

Text* Booster::Amount(BOOSTER_TYPE type) const {
    switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return singleAmount.get();
    case BOOSTER_TYPE::ROW_BREAKER: return rowAmount.get();
    case BOOSTER_TYPE::COLUMN_BREAKER: return columnAmount.get();
    case BOOSTER_TYPE::RAINBOW_BREAKER: return rainbowAmount.get();
    case BOOSTER_TYPE::OVEN_BREAKER: return ovenAmount.get();
    default: return nullptr;
    }
}

PopupOpener* Booster::Popup(BOOSTER_TYPE type) const {
    switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return singleBoosterPopup.get();
    case BOOSTER_TYPE::ROW_BREAKER: return rowBoosterPopup.get();
    case BOOSTER_TYPE::COLUMN_BREAKER: return columnBoosterPopup.get();
    case BOOSTER_TYPE::RAINBOW_BREAKER: return rainbowBoosterPopup.get();
    case BOOSTER_TYPE::OVEN_BREAKER: return ovenBoosterPopup.get();
    default: return nullptr;
    }
}

// The first bar to wake stays. A later one destroys its own object and leaves the shared instance
// alone.
void Booster::Awake() {
    if (instance && instance.get() != this) {
        ::Destroy(gameObject());
        return;
    }
    instance = this;
}

void Booster::OnDestroy() {
    // The test keeps a rejected duplicate from clearing the instance that stayed.
    if (instance.get() == this) instance = nullptr;
}

void Booster::Start() {
    // Without a board the level is 0, below every unlock level, so all the buttons stay hidden.
    int level = board ? board->levelName() : 0;
    for (BOOSTER_TYPE type : kInLevel)
        if (GameObject* button = Button(type)) button->SetActive(false);
    for (BOOSTER_TYPE type : kInLevel) {
        // Unlocking is cumulative: level 15 shows the single, row and column breakers.
        if (level < UnlockLevel(type)) continue;
        if (GameObject* button = Button(type)) button->SetActive(true);
    }
    UpdateBoosterUI();
    // At a booster's own unlock level the lesson's guide is drawn among the buttons.
    for (BOOSTER_TYPE type : kInLevel) {
        // The unlock levels all differ, so at most one booster gets past this test.
        if (level != UnlockLevel(type)) continue;
        NewHelpController* help = NewHelpController::instance.get();
        GameObject* button = Button(type);
        if (help && help->UIHelpGroup && button) {
            help->UIHelpGroup->transform()->SetParent(transform(), false);
            // A sibling index counts within a parent, so the guide has to be moved under this bar
            // before it can take the button's place in the order.
            help->UIHelpGroup->transform()->SetSiblingIndex(button->transform()->GetSiblingIndex());
        }
        if (transform()->parent()) transform()->SetAsLastSibling();
    }
}

// Rereads every saved count, so call it after counts change elsewhere; BoosterComplete refreshes
// only the booster just used.
void Booster::UpdateBoosterUI() {
    for (BOOSTER_TYPE type : kInLevel) {
        int count = Count(type);
        if (Text* label = Amount(type)) label->text = std::to_string(count);
        if (GameObject* plus = PlusMark(type)) plus->SetActive(count <= 0);
    }
}

// Reads the buttons' own active flags, so it gives the right place only after Start has shown or
// hidden them.
void Booster::CheckAndSetPos() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    bool anyShown = false;
    for (BOOSTER_TYPE type : kInLevel)
        if (GameObject* button = Button(type)) anyShown = anyShown || button->activeSelf();
    Vec2 low = rect->offsetMin(), high = rect->offsetMax();
    // Both edges move by the same 58 units, which shifts the bar up when a button is shown and
    // keeps its height. The horizontal offsets stay as they were.
    rect->SetOffsetMin(Vec2{low.x, anyShown ? -43.0f : -101.0f});
    rect->SetOffsetMax(Vec2{high.x, anyShown ? -27.0f : -85.0f});
}

void Booster::Click(BOOSTER_TYPE type) {
    // Presses count only while the board waits for a swap and is unlocked, so a booster cannot be
    // armed or dropped in the middle of a cascade.
    if (!board || board->state != GAME_STATE::WAITING_USER_SWAP || board->lockSwap || !Interactable(type)) return;
    // The oven's swap lets its first pass score nothing.
    board->dropTime = type == BOOSTER_TYPE::OVEN_BREAKER ? 0 : 1;
    // Comes before the count is checked, so the lesson moves on even if the press then opens the
    // popup.
    if (board->levelName() == UnlockLevel(type))
        if (NewHelpController* help = NewHelpController::instance.get()) ShowLessonStep2(help, type);
    // While one booster is armed the others are not interactable, so a press that reaches the
    // cancel branch comes from the armed one.
    if (Count(type) <= 0) ShowPopup(type);
    else if (board->booster != BOOSTER_TYPE::NONE) CancelBooster(type);
    else ActiveBooster(type);
}

// The lesson of a booster at its unlock level: its first card pointed at the button; the press
// brings the second card, which points at the cell to use it on.
void Booster::ShowLessonStep2(NewHelpController* help, BOOSTER_TYPE type) {
    help->Hide();
    // Only the first press brings the second card; the step set at the end keeps a later press,
    // such as a cancel, from showing it again.
    if (help->step != 1) return;
    const structDataHelp* guide = nullptr;
    std::string path;
    switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER: guide = &help->arrLevel7_Step2, path = Configure::Level7Step2(); break;
    case BOOSTER_TYPE::ROW_BREAKER: guide = &help->arrLevel12_Step2, path = Configure::Level12Step2(); break;
    case BOOSTER_TYPE::COLUMN_BREAKER: guide = &help->arrLevel15_Step2, path = Configure::Level15Step2(); break;
    case BOOSTER_TYPE::RAINBOW_BREAKER: guide = &help->arrLevel18_Step2, path = Configure::Level18Step2(); break;
    case BOOSTER_TYPE::OVEN_BREAKER: guide = &help->arrLevel25_Step2, path = Configure::Level25Step2(); break;
    default: return;
    }
    help->ShowCard(path, "Level " + std::to_string(UnlockLevel(type)) + " Step 2", help->UIHelpGroup.get());
    help->progress_HelpGuide(*guide);
    help->step = 2;
}

void Booster::ActiveBooster(BOOSTER_TYPE type) {
    if (!board) return;
    ClickSound();
    board->booster = type;
    if (GameObject* h = Highlight(type)) h->SetActive(true);
    // Only the armed booster's button still answers, and pressing it again cancels.
    for (BOOSTER_TYPE other : kInLevel) interactable_[Slot(other)] = other == type;
}

// Serves both a cancelling press and the end of a successful use, so nothing here may touch the
// saved count.
void Booster::CancelBooster(BOOSTER_TYPE type) {
    if (!board) return;
    ClickSound();
    board->booster = BOOSTER_TYPE::NONE;
    if (GameObject* h = Highlight(type)) h->SetActive(false);
    for (BOOSTER_TYPE other : kInLevel) interactable_[Slot(other)] = true;
    if (type == BOOSTER_TYPE::OVEN_BREAKER) board->CancelOvenItemOnBoard();
}

void Booster::ClickSound() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}

// The changed state makes Click ignore further presses until the board is waiting for a swap
// again.
void Booster::ShowPopup(BOOSTER_TYPE type) {
    if (board) board->state = GAME_STATE::OPENING_POPUP;
    if (PopupOpener* popup = Popup(type)) popup->OpenPopup(true);
}

void Booster::BoosterComplete() {
    if (!board) return;
    // Read first, because CancelBooster sets the board's booster back to NONE.
    BOOSTER_TYPE used = board->booster;
    CancelBooster(used);
    int count = Count(used);
    // Keeps the saved count from going below zero. From 3 it saves 2 and the plus mark stays
    // hidden; from 1 it saves 0 and the mark appears.
    if (count <= 0) return;
    SaveCount(used, count - 1);
    if (Text* label = Amount(used)) label->text = std::to_string(count - 1);
    if (GameObject* plus = PlusMark(used)) plus->SetActive(count - 1 <= 0);
}
