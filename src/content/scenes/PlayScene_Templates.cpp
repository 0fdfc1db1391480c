// The board's templates, registered under the paths the registry hands out.
#include <string>

#include "board/Cage.h"
#include "board/Item.h"
#include "board/Node.h"
#include "board/Tile.h"
#include "board/Waffle.h"
#include "content/art/GameArt.h"
#include "content/scenes/RewardPopups.h"
#include "content/scenes/PlayScene.h"
#include "content/scenes/PlayScene_BoardUi.h"
#include "content/scenes/PlayScene_Parts.h"
#include "data/Configure.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Sprites.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Fills the template registry with builder functions for tiles, borders, pieces, effects and
// icons, so that board code can ask for an object by path alone. Small helpers wrap the common
// shapes, and most of them start from a sprite object and add a component or settings to it. The
// builders hold copies of their paths and sprite names, and they look the sprites up when they run
// rather than when they are registered. The colour tables, the cookie loop and the effect loop
// share one index order, blue to yellow, so a change to one has to be made in all.
const char* const kColourNames[6] = {"blue", "green", "orange", "purple", "red", "yellow"};
// Burst colours of the six cookie colours, a little lighter than the cookies so sparks read.
const Color kSpark[6] = {Color::FromBytes(90, 170, 255), Color::FromBytes(110, 225, 110), Color::FromBytes(255, 170, 60),
                         Color::FromBytes(200, 120, 255), Color::FromBytes(255, 90, 100), Color::FromBytes(255, 230, 80)};

GameObject* SpriteObject(const std::string& name, const std::string& sprite, const char* layer) {
    GameObject* go = GameObject::Create(name);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::Get(sprite);
    r->sortingLayerName = layer;
    return go;
}

void Piece(const std::string& path, const std::string& sprite) {
    Templates::Register(path, [path, sprite] {
        GameObject* go = SpriteObject("Item", sprite, "Default");
        // Pieces are drawn only where a sprite mask covers them, which is what the Mask template
        // below provides; a piece with no mask over it does not show.
        go->GetComponent<SpriteRenderer>()->maskInteraction = MaskInteraction::VisibleInsideMask;
        go->AddComponent<BoxCollider2D>()->size = Vec2{0.96f, 0.96f};
        go->AddComponent<Item>();
        return go;
    });
}

template <class Layer>
void LayerTemplate(const std::string& path, const std::string& sprite, const char* name, const char* sortingLayer) {
    // The strings are copied into the builder, but name and sortingLayer are copied as bare
    // pointers. Pass string literals, as the calls below do, because the builder can run long
    // after this call has returned.
    Templates::Register(path, [=] {
        GameObject* go = SpriteObject(name, sprite, sortingLayer);
        go->AddComponent<Layer>();
        return go;
    });
}

// A short burst of sparks; the pool replays it, so it neither loops nor destroys itself.
void Burst(const std::string& path, Color color, int count, float speed, float size) {
    Templates::Register(path, [=] {
        // Names the object after what follows the first slash: "Effects/Explosion (x)" gives
        // "Explosion (x)". Without a slash, npos + 1 wraps to 0 and the whole path is used.
        GameObject* go = GameObject::Create(path.substr(path.find('/') + 1));
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.loop = false;
        ps->main.duration = 0.5f;
        ps->main.startLifetime = MinMaxValue(0.3f, 0.55f);
        // Each spark picks a value between the two ends, so a speed of 6 gives 3 to 6. This spread
        // keeps the burst from looking like an even ring.
        ps->main.startSpeed = MinMaxValue(speed * 0.5f, speed);
        ps->main.startSize = MinMaxValue(size * 0.6f, size);
        ps->main.startColor = color;
        ps->main.gravityModifier = 3;
        ps->main.playOnAwake = false;
        // World space leaves flying sparks where they are if the object is moved or reused
        // elsewhere.
        ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
        // With no steady rate, the sparks come only from the single burst at time 0.
        ps->emission.rateOverTime = 0;
        ps->emission.bursts = {ParticleSystem::Burst{0, count, 1, 0.01f}};
        ps->shape.shapeType = ParticleSystemShapeType::Circle;
        ps->shape.radius = 0.2f;
        ps->sizeOverLifetime.enabled = true;
        ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0);
        ps->renderer.sortingLayerName = "Effect";
        return go;
    });
}

// The light of a line breaker's sweep; it fades out over the second it lives.
class StripeFade : public Component {
public:
    // Start runs once per component, so the fade plays once for an instance. It takes 0.8 seconds
    // and leaves the object in place at zero alpha; removing it is up to whoever spawned it.
    void Start() override {
        if (auto* r = GetComponent<SpriteRenderer>()) r->CrossFadeAlpha(0, 0.8f);
    }
};

void Stripe(const std::string& path, Color color, float width) {
    Templates::Register(path, [=] {
        GameObject* go = SpriteObject("Stripe", "UI/glow", "Effect");
        auto* r = go->GetComponent<SpriteRenderer>();
        r->color = color;
        // Dividing by the sprite's own size fits the glow to the wanted width and a height of 14
        // whatever the picture measures. The check avoids a null sprite and a division by zero,
        // and then the scale stays as created.
        if (r->sprite && r->sprite->width() > 0 && r->sprite->height() > 0)
            go->transform()->localScale = Vec3{width / r->sprite->width(), 14.0f / r->sprite->height(), 1};
        go->AddComponent<StripeFade>();
        return go;
    });
}

}  // namespace

void RegisterPlaySceneTemplates() {
    GameArt::InstallLoader();
    RegisterPlayPopupTemplates();
    RegisterRewardPopups();
    // This call registers the gold star and the moves ring only if their paths are still free, so
    // a replacement for either has to be registered before it.
    RegisterTopBarTemplates();
    RegisterBoosterPopupTemplates();

    Templates::Register(Configure::NodePrefab(), [] {
        GameObject* go = GameObject::Create("Node");
        go->AddComponent<Node>();
        return go;
    });
    LayerTemplate<Tile>(Configure::LightTilePrefab(), "TileLayer/LightTile", "Tile", "Board");
    LayerTemplate<Tile>(Configure::DarkTilePrefab(), "TileLayer/DarkTile", "Tile", "Board");
    LayerTemplate<Tile>(Configure::NoneTilePrefab(), "TileLayer/NoneTile", "Tile", "Board");
    // Carries only a mask shape and no renderer; it opens the area in which the pieces become
    // visible.
    Templates::Register(Configure::Mask(), [] {
        GameObject* go = GameObject::Create("Mask");
        go->AddComponent<SpriteMask>()->sprite = Sprites::Get("TileLayer/Mask");
        return go;
    });

    // The folder is joined straight to the name, so it must bring its own separator. Entries in
    // first end with an underscore and those in second do not, because they are simply glued
    // together.
    struct Side {
        std::string folder, art, prefix;
        const char* first[3];
        const char* second[3];
    };
    const Side sides[4] = {
        {Configure::TileBorderTop(), "Top", "top_", {"left_bevel_", "top_", "left_corner_"}, {"right_bevel", "top", "right_corner"}},
        {Configure::TileBorderBottom(), "Bottom", "bottom_", {"left_bevel_", "bottom_", "left_corner_"}, {"right_bevel", "bottom", "right_corner"}},
        {Configure::TileBorderLeft(), "Left", "left_", {"top_bevel_", "left_", "top_corner_"}, {"bottom_bevel", "left", "bottom_corner"}},
        {Configure::TileBorderRight(), "Right", "right_", {"top_bevel_", "right_", "top_corner_"}, {"bottom_bevel", "right", "bottom_corner"}},
    };
    // Pairs each first end with each second end, 9 borders a side and 36 in all. The top side's
    // first pair gives "top_left_bevel_right_bevel", drawn from
    // "TileLayer/Top/top_left_bevel_right_bevel".
    for (const Side& s : sides)
        for (const char* a : s.first)
            for (const char* b : s.second) {
                std::string name = s.prefix + a + b;
                std::string sprite = "TileLayer/" + s.art + "/" + name;
                Templates::Register(s.folder + name, [name, sprite] { return SpriteObject(name, sprite, "Board"); });
            }

    LayerTemplate<Waffle>(Configure::Waffle1(), "Items/waffle_1", "Waffle", "Board");
    LayerTemplate<Waffle>(Configure::Waffle2(), "Items/waffle_2", "Waffle", "Board");
    LayerTemplate<Waffle>(Configure::Waffle3(), "Items/waffle_3", "Waffle", "Board");
    LayerTemplate<Cage>(Configure::Cage1(), "Items/cage_1", "Cage", "Item");
    Templates::Register(Configure::CollectibleBox(), [] {
        GameObject* go = SpriteObject("Box", "Items/collectible_box", "Item");
        // Under the tile, at the foot of the cell where collectibles leave the board.
        go->transform()->localPosition = Vec3{0, -0.3f, 0};
        return go;
    });

    // The numbered sweets share this loop because they also come in sixes, but they count from 1:
    // k = 0 registers the blue cookies along with gingerbread_1, rock_candy_1 and chocolate_1.
    for (int k = 0; k < 6; ++k) {
        std::string base = std::string("Prefabs/Cookies/") + kColourNames[k];
        std::string art = std::string("Cookies/") + kColourNames[k];
        for (const char* suffix : {"", "_column_breaker", "_row_breaker", "_bomb_breaker", "_x_breaker"})
            Piece(base + suffix, art + suffix);
        std::string n = std::to_string(k + 1);
        Piece("Prefabs/Items/gingerbread_" + n, "Items/gingerbread_" + n);
        Piece("Prefabs/Items/rock_candy_" + n, "Items/rock_candy_" + n);
        Piece("Prefabs/Items/chocolate_" + n, "Items/chocolate_" + n);
    }
    Piece(Configure::CookieRainbow(), "Cookies/rainbow");
    Piece(Configure::Marshmallow(), "Items/marshmallow");
    for (int n = 1; n <= 20; ++n)
        Piece("Prefabs/Items/collectible_" + std::to_string(n), "Items/collectible_" + std::to_string(n));
    // Target icons: sprite only.
    for (const auto& [path, sprite] : {std::pair{Configure::GingerbreadGeneric(), "Items/gingerbread_generic"},
                                       std::pair{Configure::RockCandyGeneric(), "Items/rock_candy_generic"},
                                       std::pair{Configure::ColumnRowBreaker(), "Items/column_row_breaker"},
                                       std::pair{Configure::GenericBombBreaker(), "Items/generic_bomb_breaker"},
                                       std::pair{Configure::GenericXBreaker(), "Items/generic_x_breaker"}}) {
        // Plain copies are needed because a lambda cannot capture structured bindings before
        // C++20.
        std::string p = path, s = sprite;
        Templates::Register(p, [s] { return SpriteObject("Icon", s, "Default"); });
    }

    const std::string cookieBursts[6] = {Configure::BlueCookieExplosion(),   Configure::GreenCookieExplosion(),
                                         Configure::OrangeCookieExplosion(), Configure::PurpleCookieExplosion(),
                                         Configure::RedCookieExplosion(),    Configure::YellowCookieExplosion()};
    for (int k = 0; k < 6; ++k) {
        std::string n = std::to_string(k + 1);
        // Takes the text between the first '(' and the last character, so the path must end in
        // ')'. For "X(Red)" the bracket is at 1 and the size is 6, which gives substr(2, 3),
        // "Red".
        const std::string colour = cookieBursts[k].substr(cookieBursts[k].find('(') + 1, cookieBursts[k].size() - cookieBursts[k].find('(') - 2);
        Burst(cookieBursts[k], kSpark[k], 10, 3, 0.22f);
        Burst("Effects/Explosion (" + colour + ")", kSpark[k], 28, 6, 0.3f);
        Burst("Effects/Striped (" + colour + ")", kSpark[k], 16, 4, 0.25f);
        // Stripes are keyed by number, 1 to 6, while the bursts above are keyed by the colour
        // word.
        Stripe("StripeAnim/StripeAnim" + n, kSpark[k], 0.7f);
        Stripe("StripeAnim/BigStripeAnim" + n, kSpark[k], 2.6f);
    }
    Stripe(Configure::XBreakerAnimation1(), Color::white(), 0.7f);
    Stripe(Configure::XBreakerAnimation2(), Color::white(), 0.7f);
    Burst(Configure::RainbowExplosion(), Color::FromBytes(255, 255, 255), 24, 5, 0.3f);
    Burst(Configure::MarshmallowExplosion(), Color::FromBytes(255, 240, 250), 12, 3, 0.25f);
    Burst(Configure::ChocolateExplosion(), Color::FromBytes(140, 80, 40), 12, 3, 0.25f);
    // Uses the same glow picture as the stripes but without StripeFade, so it stays lit until
    // something else hides or removes it.
    Templates::Register(Configure::BoosterActive(), [] { return SpriteObject("Booster Active", "UI/glow", "Effect"); });
}
