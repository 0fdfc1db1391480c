// Small builders for the game's screens: rectangles, pictures, labels and buttons made with the
// game's art, so each screen's layout reads as a list of its pieces.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"

class AnimatedButton;
class Camera;
class GameObject;
class Image;
class RectTransform;
class Text;

namespace ui {

// A canvas in front of `camera`, drawn at `order` among the scene's canvases and laid out for a
// 720 x 1280 portrait screen, scaled to the real one.
GameObject* CameraCanvas(const std::string& name, int order, Camera* camera);
// The same canvas following the screen's width on a phone and its height on a tablet.
GameObject* FittedCanvas(const std::string& name, int order, Camera* camera);

// A rectangle under parent, anchored at `anchor` (0..1 of the parent) with its centre there plus
// `offset`, in canvas units of the 720 x 1280 layout.
RectTransform* Rect(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 offset = {});
// A rectangle stretched over the whole parent.
RectTransform* Fill(const std::string& name, GameObject* parent);

// A picture; sliced pictures keep their corners at any size.
Image* Picture(GameObject* on, const std::string& sprite, bool sliced = false);
// A flat colour over the whole rectangle (backdrops, shades, tap areas): never kept square.
Image* Tint(GameObject* on, Color color);

// A label in the game's white-on-shadow style.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, Vec2 anchor, Vec2 boxSize,
            Vec2 offset = {});

// A label for the light inside of a panel: dark, without the shadow.
Text* PanelText(GameObject* parent, const std::string& name, const std::string& text, int size, Vec2 anchor,
                Vec2 boxSize, Vec2 offset = {});

// A button: a sliced coloured plate ("UI/button_<colour>"), an optional icon ("Icons/<icon>") and an
// optional caption, calling onClick just after it is pressed, as every button of the game does.
AnimatedButton* PushButton(GameObject* parent, const std::string& name, const std::string& colour, Vec2 anchor, Vec2 size,
                   Vec2 offset, std::function<void()> onClick, const std::string& icon = "",
                   const std::string& caption = "");

}  // namespace ui
