/*
 * Sells one kind of booster for coins, in two package sizes. Starting fills in the prices, and on
 * the world map a copy of the top bar is laid over the popup to show the balance. A purchase takes
 * the coins, saves the new count, refreshes the displays, raises OnBoughtWithCoins and closes the
 * popup. The kinds fall into two groups, told apart by enum order: those up to OVEN_BREAKER go to
 * the booster bar, those from BEGIN_FIVE_MOVES to the level popup.
 */
#include "screens/UIBoosterPopup.h"

#include <string>

#include "board/Board.h"
#include "board/Booster.h"
#include "board/LevelLoader.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/Analytics.h"
#include "platform/sys/Format.h"
#include "platform/ui/Text.h"
#include "screens/AudioManager.h"
#include "screens/MapScene.h"
#include "screens/Popup.h"
#include "screens/TopBarController.h"
#include "screens/UILevelPopup.h"

namespace {

Board* SceneBoard() {
    GameObject* go = GameObject::Find("Board");
    return go ? go->GetComponent<Board>() : nullptr;
}

}  // namespace

// Refills one static table and returns a pointer into it, so the pointer stays valid but a later
// call can change the prices behind it. Null means that there is no Configure or that the kind
// lies outside 1 to 8. The enum value is the index, so the kinds filled in here must stay below 9.
const UIBoosterPopup::Offer* UIBoosterPopup::OfferFor(BOOSTER_TYPE kind) {
    static UIBoosterPopup::Offer offers[9];
    Configure* c = Configure::instance.get();
    if (!c) return nullptr;
    auto fill = [&](BOOSTER_TYPE k, int p1, int p2, const char* item, const char* copy) {
        offers[static_cast<int>(k)] = {p1, p2, item, copy};
    };
    // Prices are read at each call: the registry may be replaced between scenes.
    fill(BOOSTER_TYPE::SINGLE_BREAKER, c->singleBreakerCost1, c->singleBreakerCost2, "SingleBreaker", "SingleBoosterPopup(Clone)");
    fill(BOOSTER_TYPE::COLUMN_BREAKER, c->columnBreakerCost1, c->columnBreakerCost2, "ColumnBreaker", "ColumnBoosterPopup(Clone)");
    fill(BOOSTER_TYPE::ROW_BREAKER, c->rowBreakerCost1, c->rowBreakerCost2, "RowBreaker", "RowBoosterPopup(Clone)");
    fill(BOOSTER_TYPE::RAINBOW_BREAKER, c->rainbowBreakerCost1, c->rainbowBreakerCost2, "RainbowBreaker", "RainbowBoosterPopup(Clone)");
    fill(BOOSTER_TYPE::OVEN_BREAKER, c->ovenBreakerCost1, c->ovenBreakerCost2, "OvenBreaker", "OvenBoosterPopup(Clone)");
    fill(BOOSTER_TYPE::BEGIN_FIVE_MOVES, c->beginFiveMovesCost1, c->beginFiveMovesCost2, "BeginFiveMoves", "BeginBooster1Popup(Clone)");
    fill(BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER, c->beginRainbowCost1, c->beginRainbowCost2, "BeginRainbowBreaker", "BeginBooster2Popup(Clone)");
    fill(BOOSTER_TYPE::BEGIN_BOMB_BREAKER, c->beginBombBreakerCost1, c->beginBombBreakerCost2, "BeginBombBreaker", "BeginBooster3Popup(Clone)");
    int k = static_cast<int>(kind);
    return k >= 1 && k <= 8 ? &offers[k] : nullptr;
}

// Counts lie in two places: the three begin kinds in GameData, the rest behind Booster.
// SaveOwnedCount must split the kinds the same way, or a purchase would be read from one place and
// written to the other.
int UIBoosterPopup::OwnedCount(BOOSTER_TYPE kind) {
    switch (kind) {
    case BOOSTER_TYPE::BEGIN_FIVE_MOVES: return GameData::GetBeginFiveMoves();
    case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER: return GameData::GetBeginRainbow();
    case BOOSTER_TYPE::BEGIN_BOMB_BREAKER: return GameData::GetBeginBombBreaker();
    default: return Booster::Count(kind);
    }
}

// Takes the new total, not the amount bought; the caller adds the two first.
void UIBoosterPopup::SaveOwnedCount(BOOSTER_TYPE kind, int count) {
    switch (kind) {
    case BOOSTER_TYPE::BEGIN_FIVE_MOVES: GameData::SaveBeginFiveMoves(count); break;
    case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER: GameData::SaveBeginRainbow(count); break;
    case BOOSTER_TYPE::BEGIN_BOMB_BREAKER: GameData::SaveBeginBombBreaker(count); break;
    default: Booster::SaveCount(kind, count); break;
    }
}

void UIBoosterPopup::Start() {
    if (const Offer* offer = OfferFor(booster)) {
        if (cost1) cost1->text = std::to_string(offer->price1);
        if (cost2) cost2->text = std::to_string(offer->price2);
    }
    if (Board* board = SceneBoard()) board->ShowCoinBar();
    UpdateCoinText();
}

void UIBoosterPopup::OnEnable() {
    if (SceneManager::activeSceneName().find("2.MapScene") != std::string::npos) StartCoroutine(ShowMapTopBar());
}

// The copied bar hangs beside the popup under the same parent, not inside it, so it would outlive
// the popup if it were not destroyed here. Clearing the reference lets the next enable make a new
// one.
void UIBoosterPopup::OnDisable() {
    if (Board* board = SceneBoard()) board->HideCoinBar();
    if (objTopBar) Destroy(objTopBar.get());
    objTopBar = nullptr;
}

// Waits a moment so the popup's own open has settled, then lays the map's top bar over it: the
// player sees the coins change as the purchase is paid.
Routine UIBoosterPopup::ShowMapTopBar() {
    co_await WaitForSeconds{kTopBarDelay};
    MapScene* map = MapScene::Instance.get();
    Text* coins = map ? map->coinText.get() : nullptr;
    // The bar is found by climbing from the coin text: its parent is the holder, and the holder's
    // parent the bar. The names of holder and text later form the path that finds the same text in
    // the copy.
    Transform* holder = coins ? coins->transform()->parent() : nullptr;
    Transform* bar = holder ? holder->parent() : nullptr;
    Transform* parent = transform()->parent();
    // Tested after the wait, as objTopBar may have been filled meanwhile; a second bar is never
    // laid over the first.
    if (!bar || !parent || objTopBar) co_return;
    GameObject* copy = Instantiate(bar->gameObject(), parent->gameObject(), true);
    if (!copy) co_return;
    if (auto* controller = copy->GetComponent<TopBarController>()) controller->ShowForBooster();
    copy->transform()->SetAsLastSibling();
    objTopBar = copy;
    // The copy's coin text sits where the map's does in its bar.
    GameObject* copied = copy->FindChild(holder->gameObject()->name + "/" + coins->gameObject()->name);
    txCoinAmount = copied ? copied->GetComponent<Text>() : nullptr;
    UpdateCoinText();
}

void UIBoosterPopup::UpdateCoinText() {
    if (txCoinAmount) txCoinAmount->text = Format::N0(GameData::GetPlayerCoin());
}

Event<> UIBoosterPopup::OnBoughtWithCoins;

// Package 1 takes the first price and amount, any other value the second. With 500 coins, a price
// of 200, an amount of 3 and 2 already owned, 300 coins and a count of 5 are saved. The early
// returns leave coins and counts untouched.
void UIBoosterPopup::BuyButtonClick(int package) {
    if (clicking) return;
    // Stops a quick second press from paying twice: Popup::Close destroys the popup only after
    // kCloseDelay, 0.5 s, and the guard holds for 1 s, so it outlasts the closing.
    clicking = true;
    StartCoroutine(ResetButtonClick());

    const Offer* offer = OfferFor(booster);
    Configure* c = Configure::instance.get();
    if (!offer || !c) return;
    int price = package == 1 ? offer->price1 : offer->price2;
    int amount = package == 1 ? c->package1Amount : c->package2Amount;
    int coinsBefore = GameData::GetPlayerCoin();
    // A balance equal to the price is enough and leaves 0.
    if (coinsBefore < price) return;

    // Saved before the labels are refreshed, because UpdateCoinText reads the balance back from
    // GameData.
    GameData::SavePlayerCoin(coinsBefore - price);
    if (AudioManager::instance) AudioManager::instance->CoinPayAudio();
    int owned = OwnedCount(booster) + amount;
    SaveOwnedCount(booster, owned);
    int level = LevelLoader::instance ? LevelLoader::instance->level : 0;
    if (Board* board = SceneBoard()) board->UpdateCoinAmountLabel();
    // The event carries the balance from before the payment, so coinsBefore must not be replaced
    // by a fresh read here.
    Analytics::NewDesignEvent(c->GetVerisonCode() + ":BUY_ITEM:" + offer->itemName + ":CUR_LEVEL_" + std::to_string(level) +
                              ":CUR_COIN_" + std::to_string(coinsBefore) + ":AMOUNT_" + std::to_string(amount) + "_SUB_" +
                              std::to_string(price) + "_COIN");
    UpdateCoinText();
    OnBoughtWithCoins.Raise();

    if (static_cast<int>(booster) <= static_cast<int>(BOOSTER_TYPE::OVEN_BREAKER)) {
        // The bar shows what the player now owns (the bought amount when none were left, as the
        // shop only opens from the bar then).
        if (Booster* bar = Booster::instance.get()) {
            bar->UpdateBoosterUI();
            bar->ActiveBooster(booster);
        }
    }
    if (static_cast<int>(booster) >= static_cast<int>(BOOSTER_TYPE::BEGIN_FIVE_MOVES)) {
        // Bought for the level popup: the booster is chosen for this start at once.
        if (GameObject* open = GameObject::Find("LevelPopup(Clone)"))
            if (auto* levelPopup = open->GetComponent<UILevelPopup>()) {
                // Turns the kind into the level popup's booster number, counting from 1:
                // BEGIN_FIVE_MOVES gives 0 + 1 = 1, and the enum value after it gives 2.
                const int k = static_cast<int>(booster) - static_cast<int>(BOOSTER_TYPE::BEGIN_FIVE_MOVES) + 1;
                levelPopup->ShowBought(k, owned);
                levelPopup->BeginBoosterClick(k);
            }
    }
    // The open popup is found by its object name, so copyName must match that name exactly or
    // nothing is closed.
    if (GameObject* open = GameObject::Find(offer->copyName))
        if (Popup* popup = open->GetComponent<Popup>()) popup->Close();
    // Gives the board back to the player; the begin kinds leave its state alone.
    if (static_cast<int>(booster) <= static_cast<int>(BOOSTER_TYPE::OVEN_BREAKER))
        if (Board* board = SceneBoard()) board->state = GAME_STATE::WAITING_USER_SWAP;
}

// Only sets the board's state; the popup is not closed here.
void UIBoosterPopup::CloseButtonClick() {
    if (Board* board = SceneBoard()) board->state = GAME_STATE::WAITING_USER_SWAP;
}

void UIBoosterPopup::ButtonClickAudio() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}

// Lifts the guard after any press that set it, also one that ended without a purchase.
Routine UIBoosterPopup::ResetButtonClick() {
    co_await WaitForSeconds{1.0f};
    clicking = false;
}
