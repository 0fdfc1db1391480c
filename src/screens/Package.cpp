/*
 * Copies counts from GameData into the labels once at start; only the coin label has a method for
 * refreshing it later.
 */
#include "screens/Package.h"

#include <string>

#include "data/GameData.h"
#include "platform/ui/Text.h"

namespace {

// An unset label is skipped, so a screen can show part of the set; a count of 0 still appears, as
// "x0".
void ShowCount(const Ref<Text>& label, int count) {
    if (label) label->text = "x" + std::to_string(count);
}

}  // namespace

void Package::Start() {
    ShowCount(singleBreaker, GameData::GetSingleBreaker());
    ShowCount(rowBreaker, GameData::GetRowBreaker());
    ShowCount(colBreaker, GameData::GetColumnBreaker());
    ShowCount(rainbowBreaker, GameData::GetRainbowBreaker());
    ShowCount(ovenBreaker, GameData::GetOvenBreaker());
    ShowCount(beginFiveMoves, GameData::GetBeginFiveMoves());
    ShowCount(beginRainbow, GameData::GetBeginRainbow());
    ShowCount(beginBombBreaker, GameData::GetBeginBombBreaker());
}

void NumberCoin::Start() { UpdateCoinText(); }

void NumberCoin::UpdateCoinText() {
    if (txtNumber) txtNumber->text = std::to_string(GameData::GetPlayerCoin());
}
