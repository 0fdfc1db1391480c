// Hints: the search for one move the player could make, its display and the hint button; and the
// recolouring of a board that has no move left.
#include <string>

#include "board/Board.h"
#include "board/Item.h"
#include "board/LevelLoader.h"
#include "board/Node.h"
#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Tween.h"
#include "platform/render/Camera.h"
#include "platform/sys/Log.h"
#include "platform/ui/Text.h"
#include "screens/AudioManager.h"
#include "screens/NewHelpController.h"
#include "screens/PopupOpener.h"

namespace {

bool HintsOn() { return Configure::instance && Configure::instance->showHint; }

// A level whose few movable cookies sit among obstacles may never get a colour move from any
// recolouring; past these many passes the board tries shuffling and then gives up.
constexpr int kMaxRecolourPasses = 100;
constexpr int kMaxShuffles = 100;

constexpr const char* kHintTween = "HintAnimation";
constexpr const char* kNoMatchesCopy = "NoMatchesdPopup(Clone)";

}  // namespace

// ---- search ---------------------------------------------------------------------------------

void Board::Hint() { CheckNoMatch(); }

void Board::CheckNoMatch() { StartCoroutine(IECheckNoMatch()); }

Routine Board::IECheckNoMatch() {
    if (++checkHintCall > 1) {
        --checkHintCall;
        co_return;
    }
    // Left raised on purpose: no search runs again until a revive resets the guard.
    if (!HintsOn() || moveLeft <= 0) co_return;
    while (state != GAME_STATE::WAITING_USER_SWAP) co_await WaitForSeconds{0.1f};
    while (lockSwap) co_await WaitForSeconds{0.1f};

    // A new search replaces the last hint rather than appending to it.
    hintItems.clear();
    bool found = AnyHint();
    if (found) noMoveGivenUp = false;
    // After a recolouring that gave up, sliding the same board out and back again cannot help:
    // the level ends here instead of leaving the player in front of a board without a move.
    if (!found && noMoveGivenUp) {
        EndLevelWithoutMove();
        --checkHintCall;
        co_return;
    }
    if (found || GameObject::Find(kNoMatchesCopy)) {
        --checkHintCall;
        co_return;
    }

    state = GAME_STATE::NO_MATCHES_REGENERATING;
    lockSwap = true;
    if (AudioManager::instance) AudioManager::instance->PopupNoMatchesAudio();
    if (noMatchesPopup) noMatchesPopup->OpenPopup(false);
    co_await WaitForSeconds{1.0f};
    ClosePopupCopy(kNoMatchesCopy, false);
    co_await WaitForSeconds{0.5f};

    Vec3 home = transform()->position();
    Camera* cam = Camera::main();
    float away = cam ? -2 * cam->aspect() * cam->orthographicSize : -20.0f;
    Tween::MoveTo(gameObject(), Vec3{away, home.y, home.z}, 0.5f, {.ease = Ease::EaseOutBack});
    co_await WaitForSeconds{0.5f};

    NoMoveRegenerate();
    int passes = 1;
    while (!GetHintByColor() && passes < kMaxRecolourPasses) {
        co_await WaitForEndOfFrame{};
        NoMoveRegenerate();
        ++passes;
    }
    if (hintItems.empty()) {
        for (int n = 0; n < kMaxShuffles && !found; ++n) {
            ShuffleMovablePieces();
            found = GetHintByColor();
        }
        if (!found) {
            noMoveGivenUp = true;
            Log::Warning("Board: no move can be made on this board; it is kept as it is");
        }
    }

    Tween::MoveTo(gameObject(), home, 0.5f, {.ease = Ease::EaseOutBack});
    co_await WaitForSeconds{0.5f};
    state = GAME_STATE::WAITING_USER_SWAP;
    FindMatches();
    if (noMoveGivenUp) {
        // The kept board may still hold lines from the last recolouring; once their cascade has
        // settled, a board that still has no move ends the level. This search holds the guard
        // meanwhile, so the cascade's own search does not start a second slide.
        co_await WaitForSeconds{0.1f};
        while (matching > 0 || lockSwap) co_await WaitForSeconds{0.1f};
        hintItems.clear();
        if (AnyHint()) noMoveGivenUp = false;
        else if (state == GAME_STATE::WAITING_USER_SWAP && moveLeft > 0) EndLevelWithoutMove();
    }
    --checkHintCall;
}

bool Board::AnyHint() { return GetHintByRainbowItem() || GetHintByBreaker() || GetHintByColor(); }

void Board::EndLevelWithoutMove() {
    if (state != GAME_STATE::WAITING_USER_SWAP) return;
    // As when the moves run out: the lose popup with its offer to continue.
    state = GAME_STATE::OPENING_POPUP;
    lockSwap = false;
    if (GameObject::Find("LosePopup(Clone)")) return;
    if (losePopup) losePopup->OpenPopup(true);
    if (AudioManager::instance) AudioManager::instance->PopupLoseAudio();
}

bool Board::GetHintByRainbowItem() {
    for (const Ref<Node>& n : nodes) {
        Item* p = n ? n->item.get() : nullptr;
        if (!p || p->type != ITEM_TYPE::COOKIE_RAINBOW || !p->Movable()) continue;
        // Only the partners the swap pairs a rainbow with: a rainbow beside a marshmallow is no move,
        // and a board whose only "move" it were would never be recoloured.
        for (Node* side : {n->LeftNeighbor(), n->RightNeighbor(), n->TopNeighbor(), n->BottomNeighbor()}) {
            Item* q = side ? side->item.get() : nullptr;
            if (q && q->Movable() && (q->IsCookie() || q->type == ITEM_TYPE::COOKIE_RAINBOW || Item::IsBreaker(q->type))) {
                hintItems.emplace_back(p);
                return true;
            }
        }
    }
    return false;
}

bool Board::GetHintByBreaker() {
    for (const Ref<Node>& n : nodes) {
        Item* p = n ? n->item.get() : nullptr;
        if (!p || !Item::IsBreaker(p->type) || !p->Movable()) continue;
        for (Node* side : {n->LeftNeighbor(), n->RightNeighbor(), n->TopNeighbor(), n->BottomNeighbor()}) {
            Item* q = side ? side->item.get() : nullptr;
            if (q && Item::IsBreaker(q->type) && q->Movable()) {
                hintItems.emplace_back(q);
                hintItems.emplace_back(p);
                return true;
            }
        }
    }
    return false;
}

void Board::CheckHintNode(Node* node, int color, bool needMove) {
    if (!node || !node->item) return;
    Item* p = node->item.get();
    if (p->color == color && p->Matchable() && (!needMove || p->Movable())) hintItems.emplace_back(p);
}

bool Board::GetHintByColor() {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return false;
    std::vector<int> colours = loader->usingColors;
    Shuffle(colours);
    // Mover, then the two partners, as (row, column) offsets from the cell the mover swaps into.
    struct Offset {
        int di, dj;
    };
    static const Offset patterns[12][3] = {
        {{1, 0}, {0, -1}, {0, -2}},  {{-1, 0}, {0, -1}, {0, -2}}, {{1, 0}, {0, 1}, {0, 2}},
        {{-1, 0}, {0, 1}, {0, 2}},   {{0, 1}, {-1, 0}, {-2, 0}},  {{0, 1}, {1, 0}, {2, 0}},
        {{0, -1}, {-1, 0}, {-2, 0}}, {{0, -1}, {1, 0}, {2, 0}},   {{0, -1}, {0, 1}, {0, 2}},
        {{0, 1}, {0, -1}, {0, -2}},  {{-1, 0}, {1, 0}, {2, 0}},   {{1, 0}, {-1, 0}, {-2, 0}},
    };
    for (int colour : colours) {
        for (int c = 0; c < loader->column; ++c) {
            for (int r = 0; r < loader->row; ++r) {
                Node* here = GetNode(r, c);
                if (!here || !here->item || !here->item->Movable()) continue;
                for (const auto& pattern : patterns) {
                    CheckHintNode(GetNode(r + pattern[0].di, c + pattern[0].dj), colour, true);
                    CheckHintNode(GetNode(r + pattern[1].di, c + pattern[1].dj), colour, false);
                    CheckHintNode(GetNode(r + pattern[2].di, c + pattern[2].dj), colour, false);
                    if (hintItems.size() == 3) return true;
                    hintItems.clear();
                }

                // The mover comes in from the side and lands between two partners.
                Node* left = here->LeftNeighbor();
                Node* right = here->RightNeighbor();
                Node* top = here->TopNeighbor();
                Node* bottom = here->BottomNeighbor();
                auto fits = [&](Node* n) {
                    return n && n->item && n->item->color == colour && n->item->Matchable();
                };
                auto movable = [](Node* n) { return n->item->Movable(); };
                std::vector<Node*> added;
                for (Node* n : {left, right, top, bottom})
                    if (fits(n)) added.push_back(n);
                Node* mover = nullptr;
                std::vector<Node*> kept;
                if (added.size() == 3 && fits(left) && fits(right)) {
                    mover = added[2];
                    kept = added;
                } else if (added.size() == 3 && fits(top) && fits(bottom)) {
                    mover = added[0];
                    kept = added;
                } else if (added.size() == 4) {
                    if (movable(left)) kept = {left, top, bottom}, mover = left;
                    else if (movable(right)) kept = {right, top, bottom}, mover = right;
                    else if (movable(top)) kept = {left, right, top}, mover = top;
                    else if (movable(bottom)) kept = {left, right, bottom}, mover = bottom;
                }
                if (mover && movable(mover)) {
                    for (Node* n : kept) hintItems.emplace_back(n->item.get());
                    return true;
                }
                hintItems.clear();
            }
        }
    }
    return false;
}

void Board::Shuffle(std::vector<int>& list) {
    for (size_t n = list.size(); n >= 2; --n) {
        size_t k = static_cast<size_t>(Random::Range(0, static_cast<int>(n)));
        std::swap(list[n - 1], list[k]);
    }
}

// ---- recolouring ----------------------------------------------------------------------------

void Board::NoMoveRegenerate() {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return;
    for (const Ref<Node>& n : nodes) {
        Item* p = n ? n->item.get() : nullptr;
        if (!p || !p->IsCookie() || !p->Movable()) continue;
        int c = loader->RandomColor();
        if (c < 1) continue;
        p->color = c;
        p->ChangeSpriteAndType(c);
    }
}

void Board::ShuffleMovablePieces() {
    std::vector<Node*> cells;
    std::vector<Ref<Item>> pieces;
    std::vector<Vec3> places;
    for (const Ref<Node>& n : nodes) {
        Item* p = n ? n->item.get() : nullptr;
        // Collectibles stay where they are: their way down to the collection spots is the target.
        if (!p || !p->Movable() || p->IsCollectible()) continue;
        cells.push_back(n.get());
        pieces.emplace_back(p);
        places.push_back(p->transform()->position());
    }
    std::vector<int> order(cells.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
    Shuffle(order);
    for (size_t k = 0; k < cells.size(); ++k) {
        Item* p = pieces[static_cast<size_t>(order[k])].get();
        cells[k]->item = p;
        p->node = cells[k];
        p->gameObject()->SetParent(cells[k]->gameObject(), true);
        p->transform()->SetPosition(places[k]);
    }
}

// ---- display --------------------------------------------------------------------------------

void Board::ShowHint() { StartCoroutine(IEShowHint()); }

Routine Board::IEShowHint() {
    DestroyEffHint();
    if (++showHintCall > 1) {
        --showHintCall;
        co_return;
    }
    if (!HintsOn()) co_return;
    while (state != GAME_STATE::WAITING_USER_SWAP || lockSwap) co_await WaitForSeconds{0.1f};
    // A swap hides the hint; after it comes back, no turn has searched again, so search here.
    if (hintItems.empty()) AnyHint();

    auto inHint = [this](const Item* p) {
        for (const Ref<Item>& h : hintItems)
            if (h.get() == p) return true;
        return false;
    };
    for (Item* p : GetListItems()) {
        if (!p || inHint(p)) continue;
        Tween::StopByName(p->gameObject(), kHintTween);
        p->transform()->SetEulerAngles(Vec3::zero());
    }
    for (const Ref<Item>& h : hintItems) {
        if (!h) continue;
        ShowEffHint(h->gameObject());
        Ref<Item> piece = h;
        Tween::ShakeRotation(h->gameObject(), Vec3::zero(), 1.0f,
                             {.ease = Ease::EaseOutBack, .name = kHintTween, .onComplete = [this, piece] {
                                  if (piece) OnCompleteShowHint(piece.get());
                              }});
    }
    if (!hintItems.empty()) co_await WaitForSeconds{1.5f};
    --showHintCall;
    CheckNoMatch();
}

void Board::HideHint() {
    for (const Ref<Item>& h : hintItems) {
        if (!h) continue;
        Tween::StopByName(h->gameObject(), kHintTween);
        Tween::RotateTo(h->gameObject(), Vec3::zero(), 0.2f);
    }
    DestroyEffHint();
    hintItems.clear();
}

void Board::ShowEffHint(GameObject* objItem) {
    if (!objItem || !objEffHint) return;
    if (GameObject* glow = Instantiate(objEffHint.get(), objItem)) {
        glow->SetActive(true);
        EffHintList.emplace_back(glow);
    }
}

void Board::DestroyEffHint() {
    for (const Ref<GameObject>& glow : EffHintList)
        if (glow) ::Destroy(glow.get());
    EffHintList.clear();
}

void Board::OnCompleteShowHint(Item* item) {
    if (item) Tween::RotateTo(item->gameObject(), Vec3::zero(), 0.2f);
}

// ---- hint button ----------------------------------------------------------------------------

void Board::OnClick_ShowHint() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
    // Level 6's lesson is the hint button itself; pressing it ends the lesson.
    NewHelpController* help = NewHelpController::instance.get();
    if (help && LevelName == 6 && help->step == 1) help->SelfDisactive();
    StartCoroutine(IEShowHintPress());
}

Routine Board::IEShowHintPress() {
    if (++checkHintPress > 1) {
        --checkHintPress;
        co_return;
    }
    if (m_iHintCount <= 0) {
        m_iHintCount = 0;
        UpdateHintTime();
        if (objHintGroup) objHintGroup->SetActive(true);
    } else {
        // While a turn is still running (pieces falling) the press is ignored and costs nothing.
        if (state != GAME_STATE::WAITING_USER_SWAP || lockSwap) {
            --checkHintPress;
            co_return;
        }
        --m_iHintCount;
        UpdateHintTime();
        ShowHint();
    }
    co_await WaitForSeconds{2.0f};
    --checkHintPress;
}

void Board::UpdateHintTime() {
    if (txHintTime) txHintTime->text = std::to_string(m_iHintCount);
}

void Board::SetRewardHintTime() {
    m_iHintCount += m_iHintReward;
    UpdateHintTime();
}
