// The cascade each accepted swap starts: destroy the lines, let the board fall and refill, look
// again, and once the board has settled decide how the turn ends.
#include "board/Board.h"
#include "board/BoardTuning.h"
#include "board/Item.h"
#include "board/Node.h"
#include "platform/core/GameObject.h"
#include "screens/AudioManager.h"
#include "screens/NewHelpController.h"
#include "screens/PopupOpener.h"
#include "services/AdmobManager.h"

namespace {

// No cascade on a real board runs anywhere near this many passes; reaching it means the board
// keeps refilling into lines forever, and ending the turn beats hanging the game.
constexpr int kMaxPasses = 200;

}  // namespace

void Board::FindMatches() { StartCoroutine(DestroyMatches()); }

Routine Board::DestroyMatches() {
    ++matching;
    for (int pass = 0;; ++pass) {
        auto lists = GetMatches(FIND_DIRECTION::NONE, 3);
        int count = static_cast<int>(lists.size());
        for (const auto& list : lists) {
            ApplySpecialRules(list, count);
            // Hold the line by handle: a destruction may chain into explosions that remove pieces
            // of later lists before their turn.
            std::vector<Ref<Item>> held(list.begin(), list.end());
            for (const Ref<Item>& piece : held)
                if (piece) piece->Destroy(false);
        }
        while (destroyingItems > 0) co_await WaitForSeconds{0.1f};
        co_await WaitForEndOfFrame{};

        Drop();
        while (droppingItems > 0) co_await WaitForSeconds{0.1f};
        co_await WaitForEndOfFrame{};

        if (pass + 1 >= kMaxPasses) break;
        if (!GetMatches(FIND_DIRECTION::NONE, 3).empty() || CollectCollectible()) {
            ++dropTime;
            continue;
        }
        break;
    }

    while (flyingItems > 0) co_await WaitForSeconds{0.1f};
    co_await WaitForEndOfFrame{};

    if (matching >= 2) {
        --matching;
        co_return;
    }

    bool idleHooks = false;
    if (state == GAME_STATE::WAITING_USER_SWAP) {
        bool completed = IsLevelCompleted();
        if (moveLeft > 0 && completed) {
            PreWinAutoPlay();
        } else if (moveLeft > 0) {
            if (MoveGingerbread()) {
                co_await WaitForSeconds{BoardTuning::swapTime()};
                co_await WaitForSeconds{0.2f};
                FindMatches();
            }
            if (GenerateGingerbread()) {
                co_await WaitForSeconds{0.2f};
                FindMatches();
            }
            idleHooks = true;
        } else if (completed) {
            state = GAME_STATE::OPENING_POPUP;
            ShowWinPopup(0.6f);
            SaveLevelInfo(false);
            if (AudioManager::instance) AudioManager::instance->PopupWinAudio();
        } else if (!GameObject::Find("LosePopup(Clone)")) {
            state = GAME_STATE::OPENING_POPUP;
            if (losePopup) losePopup->OpenPopup(true);
            if (AudioManager::instance) AudioManager::instance->PopupLoseAudio();
        }
    }

    if (idleHooks) {
        NewHelpController* help = NewHelpController::instance.get();
        if (help && help->bIsHelp) help->ShowOnGamePlay();
        else CheckNoMatch();
        AdmobManager* hub = AdmobManager::instance.get();
        if (moveLeft == 5 && m_iTimeCountVideo5Move <= 0 && hub && hub->havingWifiStatus && objBtnVideo5Move)
            objBtnVideo5Move->SetActive(true);
    }

    --matching;
    if (dropTime >= BoardTuning::encouragingPopup() && state == GAME_STATE::WAITING_USER_SWAP && !showingInspiringPopup)
        ShowInspiringPopup();

    // A gingerbread walk or birth starts a cascade inside this one; only the last to end may
    // unlock, or a late unlock would fall in the middle of the player's next swap.
    int ticket = ++unlockTicket;
    co_await WaitForSeconds{0.2f};
    if (ticket == unlockTicket && matching == 0) lockSwap = false;
    // A mark left by a line of four that went to the crossing rule would misplace later
    // breakers and skip the crossing check, so no mark outlives its turn.
    m_iMark1PosColRowBreak = -1;
    m_iMark2PosColRowBreak = -1;
}
