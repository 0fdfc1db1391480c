// The booster shop popup: sells one booster kind for coins in two packages. Bought in a level, the
// booster is armed at once and the board waits for the player's tap again; a begin booster bought
// from the level popup is chosen there at once. On a world map the shop shows a copy of the map's
// top bar, reduced to the coin counter.
#pragma once

#include "board/BoardEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Text;

class UIBoosterPopup : public Component {
public:
    BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
    Ref<Text> cost1, cost2;
    bool clicking = false;  // one purchase a second
    Ref<Text> txCoinAmount;

    // Price, amount, save-file count and names of a kind; null for a kind that is not sold.
    struct Offer {
        int price1, price2;
        const char* itemName;   // in the purchase's design event
        const char* copyName;   // the open popup closed after a purchase
    };
    static const Offer* OfferFor(BOOSTER_TYPE kind);
    static int OwnedCount(BOOSTER_TYPE kind);
    static void SaveOwnedCount(BOOSTER_TYPE kind, int count);

    // Raised after a purchase with coins, for screens that show the booster counts (the profile).
    static Event<> OnBoughtWithCoins;

    void BuyButtonClick(int package);
    void UpdateCoinText();
    void CloseButtonClick();
    void ButtonClickAudio();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static constexpr float kTopBarDelay = 0.1f;

private:
    Routine ResetButtonClick();
    Routine ShowMapTopBar();

    Ref<GameObject> objTopBar;
};
