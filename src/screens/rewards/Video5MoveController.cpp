/*
 * Runs the extra-moves offer from the tap to the payout. The tap hands the ads hub two callbacks,
 * and the hub's answer decides which one runs. Success adds the moves to the board, updates the
 * top bar, hides the offer and logs the use, while failure just hides the offer and writes a log
 * line.
 */
#include "screens/rewards/Video5MoveController.h"

#include "board/Board.h"
#include "board/LevelLoader.h"
#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/sdk/Analytics.h"
#include "platform/sys/Log.h"
#include "screens/UITop.h"
#include "services/AdmobManager.h"

namespace {

void HideOffer(Board* board) {
    if (board && board->objBtnVideo5Move) board->objBtnVideo5Move->SetActive(false);
}

}  // namespace

void Video5MoveController::OnClickBtn_WatchVideo5Move() {
    AdmobManager* hub = AdmobManager::instance.get();
    if (!hub) return;
    // The ad may end after this component is gone, so the callbacks hold a Ref and test it instead
    // of capturing this.
    Ref<Video5MoveController> self(this);
    hub->ShowRewarded([self] { if (self) self->OnSuccess_WatchVideo(); },
                      [self] { if (self) self->OnFailse_WatchVideo(); });
}

void Video5MoveController::OnSuccess_WatchVideo() {
    Board* board = Board::Instance.get();
    if (!board) return;
    board->moveLeft += kMoves;
    if (board->UITop) board->UITop->Add5Moves(kMoves);
    // Raised before the event is built, so a first watch on a fresh count is logged as
    // CountTime_1.
    board->m_iTimeCountVideo5Move += 1;
    HideOffer(board);
    const int level = LevelLoader::instance ? LevelLoader::instance->level : 0;
    const std::string version = Configure::instance ? Configure::instance->GetVerisonCode() : "";
    Analytics::NewDesignEvent(version + ":Use_Watch_Video_5_Move:Level_" + std::to_string(level) + ":CountTime_" +
                              std::to_string(board->m_iTimeCountVideo5Move));
}

void Video5MoveController::OnFailse_WatchVideo() {
    HideOffer(Board::Instance.get());
    Log::Info("The extra-moves video was not watched to the end");
}
