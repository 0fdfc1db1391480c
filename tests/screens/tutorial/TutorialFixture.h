// The shipped lesson levels in the play scene, with a player record whose current level the test
// chooses, and presses where the player sees the pieces and the cards' buttons.
#pragma once

#include <string>

#include "board/board/BoardTestSupport.h"
#include "data/GameData.h"
#include "data/PlayerUserInfor.h"
#include "platform/core/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sys/Files.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/SysTestSupport.h"
#include "screens/NewHelpController.h"
#include "support/DrawnRects.h"
#include "support/RecordLink.h"

class TutorialTest : public boardtest::RecordedBoardTest {
protected:

    // Opens shipped level n with `current` as the player's current level (n itself by default);
    // true once the board waits for a swap.
    bool OpenLesson(int n, int current = 0) {
        me->iLevelActive = (current ? current : n) - 1;
        loader->level = n;
        if (!loader->LoadLevel(false)) return false;
        // The board of the new scene: a board already open waits for a swap until the load takes effect.
        Ref<Board> before(Board::Instance.get());
        SceneManager::LoadScene(kPlaySceneName);
        return Engine::StepUntil(
            [before] {
                return !before && Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP;
            },
            10);
    }

    static NewHelpController* help() { return NewHelpController::instance.get(); }

    // The card of that name is the one shown.
    static bool Showing(const std::string& name) {
        NewHelpController* h = help();
        return h && h->current && h->current->name == name && h->current->activeInHierarchy();
    }
    static bool WaitCard(const std::string& name, float seconds = 6) {
        return Engine::StepUntil([&] { return Showing(name); }, seconds);
    }
    static GameObject* InCard(const std::string& path) {
        NewHelpController* h = help();
        Transform* t = h && h->current ? h->current->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    // Presses and releases a card's element where it is drawn.
    static bool PressInCard(const std::string& path) {
        std::optional<Vec2> at = drawn::Centre(InCard(path));
        if (!at) return false;
        drawn::Press(*at);
        return true;
    }

    Node* CellNode(int order) const { return cell(order / loader->column, order % loader->column); }
    // Window pixels of the centre of the piece drawn in that cell, from its sprite's bounds.
    Vec2 DrawnPiece(int order) const {
        Item* p = CellNode(order)->item.get();
        Rect r = p->spriteRenderer()->bounds();
        return WindowPoint(Vec3{r.x + r.width / 2, r.y + r.height / 2, 0});
    }
    // Drags the drawn piece of one cell onto the drawn piece of another.
    void DragPiece(int from, int to) { DragPixels(DrawnPiece(from), DrawnPiece(to)); }

    static bool Active(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
};
