/*
 * Builds interface pieces in layers: Rect makes a child object with an anchored rectangle, Picture
 * puts an image on an object that already exists, and the larger builders combine them. PushButton
 * joins a plate, a click listener, an icon and a caption this way. Nothing is remembered between
 * calls; each function returns a pointer to the piece it made, so the caller can adjust it
 * afterwards.
 */
#include "content/ui/UiKit.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/ScalerCanvasController.h"

namespace ui {

GameObject* CameraCanvas(const std::string& name, int order, Camera* camera) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->sortingOrder = order;
    // At 0.5 the width and height ratios weigh equally in the scale. The reference size is not set
    // here, so the scaler's own default applies.
    go->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    return go;
}

GameObject* FittedCanvas(const std::string& name, int order, Camera* camera) {
    GameObject* go = CameraCanvas(name, order, camera);
    go->AddComponent<ScalerCanvasController>();
    return go;
}

RectTransform* Rect(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 offset) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    // Equal anchors pin the rectangle to one point, so sizeDelta is its full size and does not
    // stretch with the parent. Anchor {0, 0.5} with offset {100, 0} lands 100 units right of the
    // parent's left edge.
    rt->anchorMin = anchor;
    rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(offset);
    return rt;
}

RectTransform* Fill(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->StretchToParent();
    return rt;
}

Image* Picture(GameObject* on, const std::string& sprite, bool sliced) {
    auto* image = on->AddComponent<Image>();
    image->sprite = Sprites::Get(sprite);
    image->type = sliced ? Image::Type::Sliced : Image::Type::Simple;
    image->preserveAspect = !sliced;
    return image;
}

Image* Tint(GameObject* on, Color color) {
    Image* image = Picture(on, "UI/white");
    image->color = color;
    image->preserveAspect = false;  // the whole rect, not a square in its middle
    return image;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, Vec2 anchor, Vec2 boxSize,
            Vec2 offset) {
    RectTransform* rt = Rect(name, parent, anchor, boxSize, offset);
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->fontStyle = FontStyle::Bold;
    label->alignment = TextAnchor::MiddleCenter;
    // With both overflows on, the box neither wraps nor cuts the text; it only sets the area the
    // text is centred in.
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    label->verticalOverflow = VerticalWrapMode::Overflow;
    auto* shadow = rt->gameObject()->AddComponent<Shadow>();
    shadow->effectColor = Color{0.15f, 0.05f, 0.3f, 0.6f};
    shadow->effectDistance = Vec2{2, -2};
    return label;
}

Text* PanelText(GameObject* parent, const std::string& name, const std::string& text, int size, Vec2 anchor,
                Vec2 boxSize, Vec2 offset) {
    Text* label = Label(parent, name, text, size, anchor, boxSize, offset);
    label->color = Color::FromBytes(92, 58, 140);
    // Label always adds the shadow, so it is switched off here; the component stays on the object.
    if (auto* shadow = label->gameObject()->GetComponent<Shadow>()) shadow->SetEnabled(false);
    return label;
}

AnimatedButton* PushButton(GameObject* parent, const std::string& name, const std::string& colour, Vec2 anchor, Vec2 size,
                   Vec2 offset, std::function<void()> onClick, const std::string& icon, const std::string& caption) {
    RectTransform* rt = Rect(name, parent, anchor, size, offset);
    GameObject* go = rt->gameObject();
    Picture(go, "UI/button_" + colour, true);
    auto* button = go->AddComponent<AnimatedButton>();
    // An empty std::function throws when called, so a button without an action gets no listener.
    if (onClick) button->onClick().AddListener(std::move(onClick));
    // Icon size follows the shorter side: a 200 x 80 button gives 56. With a caption the icon's
    // centre sits at -100 + 39.2 = -60.8, the caption moves right by 22.4 and its font size is 33.
    float side = std::min(size.x, size.y) * 0.7f;
    if (!icon.empty()) {
        RectTransform* glyph = Rect("Icon", go, {0.5f, 0.5f}, {side, side}, {caption.empty() ? 0 : -size.x / 2 + side * 0.7f, 0});
        // The icon takes no pointer hits, so a press on it reaches the plate underneath.
        Picture(glyph->gameObject(), "Icons/" + icon)->raycastTarget = false;
    }
    if (!caption.empty()) Label(go, "Caption", caption, static_cast<int>(size.y * 0.42f), {0.5f, 0.5f}, size, {icon.empty() ? 0 : side * 0.4f, 0});
    return button;
}

}  // namespace ui
