// The 20 built-in avatars a player picks from, drawn by code: candy-coloured faces of different
// shapes (round, tall, wide, bear, cat and bunny ears, a bow, a sprout) with different faces
// (smile, grin, wink, surprise, tongue, sleepy). Registered as "Avatars/avatar_1" .. "_20".
// Avatar number n (from 1) is element n - 1 of AvatarSprites(); the profile, the picker and the
// map markers show them, and any screen that shows a player may use them.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct Sprite;

namespace AvatarArt {

constexpr int kCount = 20;
constexpr int kSize = 128;

std::string Name(int number);  // "Avatars/avatar_<number>"
// The 20 pictures, drawn on first use.
std::vector<std::shared_ptr<Sprite>> AvatarSprites();
// Their names in the same order, for readers that take only the pictures they show.
std::vector<std::string> AvatarNames();
// Draws and registers them (called by the art generator).
int Generate();

}  // namespace AvatarArt
