// One piece on the board: its kind, colour, what it leaves behind, and the drag, swap, destroy and
// fall it goes through. The piece object is a child of its cell and carries a sprite and a collider.
#pragma once

#include <vector>

#include "board/BoardEnums.h"
#include "board/ItemKind.h"
#include "board/ItemType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Board;
class Node;
class SpriteRenderer;

// The piece and its cell point at each other, and both links must change together. Destroy and
// Drop are each guarded by a flag, and each raises a counter on the board that its completion
// callback lowers again, so a callback that does not run leaves the board waiting on a wrong
// count.
class Item : public Component {
public:
    Ref<Board> board;
    Ref<Node> node;
    // For coloured kinds this runs from 1 to 6, and value minus one indexes the board's effect
    // arrays.
    int color = 0;
    ITEM_TYPE type = ITEM_TYPE::NONE;
    // What stands in the cell after destruction. NONE leaves the cell empty, except that chocolate
    // with layers left is replaced by one layer less.
    ITEM_TYPE next = ITEM_TYPE::NONE;
    // Selects the explosion in OnStartDestroy: NORMAL derives it from type, the other values
    // override the type, and NONE makes no explosion.
    BREAKER_EFFECT effect = BREAKER_EFFECT::NORMAL;
    bool drag = false;
    // When false, the piece named by next appears without its sound.
    bool nextSound = true;
    // Set on the first hit, so that explosions reaching the piece again, even its own, do not
    // restart the destruction.
    bool destroying = false;
    // True exactly while a fall is under way and the piece is counted in the board's
    // droppingItems.
    bool dropping = false;
    bool changing = false;
    // The pointer position that the drag is measured from.
    Vec3 mousePostion;
    Vec3 deltaPosition;
    // At most one axis is set, to 1 or -1, against the direction of the drag; zero means not yet
    // chosen.
    Vec3 swapDirection;
    // Set together with swapItem in SwapDirection and cleared by Reset. After the exchange it is
    // the cell this piece stands in.
    Ref<Node> neighborNode;
    Ref<Item> swapItem;
    // World positions for a sliding fall. Drop follows the path if it has two points or more,
    // otherwise it goes straight to the cell; OnCompleteDrop clears it.
    std::vector<Vec3> dropPath;

    // Kind tests of this piece.
    bool Movable() const;
    bool Matchable() const { return ItemKind::Matchable(type); }
    bool Destroyable() const { return ItemKind::Destroyable(type); }
    bool IsCookie() const { return ItemKind::IsCookie(type); }
    bool IsCollectible() const { return ItemKind::IsCollectible(type); }
    bool IsGingerbread() const { return ItemKind::IsGingerbread(type); }
    bool IsMarshmallow() const { return ItemKind::IsMarshmallow(type); }
    bool IsChocolate() const { return ItemKind::IsChocolate(type); }
    bool IsRockCandy() const { return ItemKind::IsRockCandy(type); }

    // Kind tests and family conversions of a given kind.
    static bool IsColumnBreaker(ITEM_TYPE t) { return ItemKind::IsColumnBreaker(t); }
    static bool IsRowBreaker(ITEM_TYPE t) { return ItemKind::IsRowBreaker(t); }
    static bool IsBombBreaker(ITEM_TYPE t) { return ItemKind::IsBombBreaker(t); }
    static bool IsXBreaker(ITEM_TYPE t) { return ItemKind::IsXBreaker(t); }
    static bool IsBreaker(ITEM_TYPE t) { return ItemKind::IsBreaker(t); }
    // The conversions keep the colour: a row breaker of value 13, colour 3, gives cookie 11. Kinds
    // outside the cookie families and the X breakers give NONE.
    static ITEM_TYPE GetCookie(ITEM_TYPE t) { return ItemKind::GetCookie(t); }
    static ITEM_TYPE GetColumnBreaker(ITEM_TYPE t) { return ItemKind::GetColumnBreaker(t); }
    static ITEM_TYPE GetRowBreaker(ITEM_TYPE t) { return ItemKind::GetRowBreaker(t); }
    static ITEM_TYPE GetBombBreaker(ITEM_TYPE t) { return ItemKind::GetBombBreaker(t); }
    static ITEM_TYPE GetXBreaker(ITEM_TYPE t) { return ItemKind::GetXBreaker(t); }

    // The kind the level file gives this piece's cell.
    ITEM_TYPE OriginCookieType() const;

    // Drag and swap.
    void Update() override;
    Vec3 GetMousePosition() const;
    void SwapDirection(Vec3 delta);
    bool CheckHelpSwapable(SWAP_DIRECTION direction) const;
    void Swap();
    void OnStartSwap();
    void OnCompleteSwap();
    void SwapItem();
    void SwapBack();
    void OnStartSwapBack();
    void OnCompleteSwapBack();
    void SwapItemBack();
    // Forgets the partner as well as the drag, so copy swapItem first if it is still needed.
    void Reset();

    // Colour and kind changes in place.
    void GenerateColor(int except);
    void ChangeSpriteAndType(int newColor);
    void ChangeToRainbow();
    void ChangeToBombBreaker();
    void ChangeToXBreaker();
    void ChangeToColRowBreaker();
    void ChangeToGingerbread(ITEM_TYPE check);
    void SetRandomNextType();

    // Destruction.
    void Destroy(bool forced);
    void OnStartDestroy();
    void OnCompleteDestroy();
    Routine ResetDestroying();
    void CookieExplosion();
    void GingerbreadExplosion();
    void MarshmallowExplosion();
    void ChocolateExplosion();
    void RockCandyExplosion();
    void CollectibleExplosion();
    void RainbowExplosion();
    void BombBreakerExplosion();
    void XBreakerExplosion();
    void ColumnBreakerExplosion();
    void RowBreakerExplosion();
    void BigColumnBreakerExplosion();
    void BigRowBreakerExplosion();
    void CrossBreakerExplosion();
    void BombXBreakerExplosion();
    void CrossXBreakerExplosion();
    void BombBreakerDestroy();
    void XBreakerDestroy();
    // Passing -1 stands for the piece's own column; RowDestroy treats its argument alike.
    void ColumnDestroy(int col);
    void RowDestroy(int row);

    // Pair combinations of a swap; each acts only on its own pair of kinds.
    void RainbowDestroy(Item* thisItem, Item* otherItem);
    void TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem);
    void TwoBombBreakerDestroy(Item* thisItem, Item* otherItem);
    void TwoXBreakerDestory(Item* thisItem, Item* otherItem);
    void ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem);
    void ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);
    void BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);
    void DestroyItemsSameColor(int sameColor);
    void ChangeItemsType(int sameColor, ITEM_TYPE changeToType, Item* pItemSwap);
    void ChangeToBig();
    void CompleteChangeToBig();

    // Falling.
    void Drop();
    void OnStartDrop() {}
    void OnCompleteDrop();

    SpriteRenderer* spriteRenderer() const;

private:
    void SetSpriteFromTemplate(const std::string& path);
    void AddEffectCopy(GameObject* effectTemplate);
    void PlayAnimation(const std::string& path, float zRotation);
    // Takes raw pointers but holds them by handle, as the pieces may vanish while the list is
    // worked through.
    void AreaDestroy(const std::vector<Item*>& items);
    void PooledEffect(const std::string& path, bool frontZ = false);
};
