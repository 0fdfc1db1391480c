/*
 * Checks the object tree, cloning, component lookup and the handles that refer to objects. The
 * tests build small hierarchies, change them and read the result back, mostly without running a
 * frame, because lookups and handles must reflect a destroy or deactivation at once. A frame is
 * stepped only where the real removal, the reuse of freed slots or the passing of game time
 * matters. Marker is the common test component: it carries one plain value and two handles, which
 * show what a clone copies and what it redirects.
 */
#include <string>
#include <vector>

#include "platform/core/EngineFixture.h"
#include "platform/sys/Log.h"

namespace {

class Marker : public Component {
public:
    int value = 0;
    Ref<GameObject> other;
    Ref<Marker> peer;
};

// The deleted copy constructor makes this a component that a clone cannot duplicate.
class NoCopy : public Component {
public:
    NoCopy() = default;
    NoCopy(const NoCopy&) = delete;
};

class ObjectTest : public EngineFixture {};

// Canvas (active)
//   Booster (active)
//     Row Booster (active)
//   Hidden (inactive)
//     Row Booster (under an inactive parent)
struct Tree {
    // Members are initialised in the order they are declared, so each parent must stand above its
    // children here.
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* booster = GameObject::Create("Booster", canvas);
    GameObject* row = GameObject::Create("Row Booster", booster);
    GameObject* hidden = GameObject::Create("Hidden", canvas);
    GameObject* hiddenRow = GameObject::Create("Row Booster", hidden);
    // Runs after all members exist, so the hidden row is created under a parent that is still
    // active.
    Tree() { hidden->SetActive(false); }
};

TEST_F(ObjectTest, FindByNameAndPath) {
    Tree t;
    struct Case {
        const char* query;
        // A pointer to member names the expected object, so the table can be written without a
        // particular tree.
        GameObject* Tree::*expected;
    };
    const Case cases[] = {
        {"Canvas", &Tree::canvas},
        {"Row Booster", &Tree::row},
        {"Canvas/Booster/Row Booster", &Tree::row},
        {"Booster/Row Booster", &Tree::row},
        {"/Canvas/Booster", &Tree::booster},
    };
    // Two objects are called Row Booster; the plain name finds the active one because the other
    // has an inactive parent.
    for (const Case& c : cases) EXPECT_EQ(GameObject::Find(c.query), t.*c.expected) << c.query;
    // Find passes over inactive objects and anything below them, a leading slash ties the path to
    // a root object, and a path may not leave out a level, as Canvas/Row Booster does.
    for (const char* missing : {"Hidden", "Canvas/Hidden/Row Booster", "/Booster", "Canvas/Row Booster", "", "Nope"})
        EXPECT_EQ(GameObject::Find(missing), nullptr) << missing;
}

TEST_F(ObjectTest, ChildFindIncludesInactiveAndSkipsDestroyed) {
    Tree t;
    // Unlike the global Find, a search from a parent also goes through inactive children.
    EXPECT_EQ(t.canvas->FindChild("Hidden/Row Booster"), t.hiddenRow);
    EXPECT_EQ(t.canvas->transform()->Find("Booster/Row Booster"), t.row->transform());
    EXPECT_EQ(t.canvas->FindChild("Row Booster"), nullptr) << "child paths start at the children";
    EXPECT_EQ(t.canvas->childCount(), 2);
    EXPECT_EQ(t.canvas->GetChild(1), t.hidden);
    // An index past the end gives null.
    EXPECT_EQ(t.canvas->GetChild(2), nullptr);
    Destroy(t.booster);
    EXPECT_EQ(t.canvas->FindChild("Booster"), nullptr);
    EXPECT_EQ(GameObject::Find("Row Booster"), nullptr);
    Engine::StepFrames(1);
    // Lookups lose the destroyed child at once; the child list is checked after a frame, when the
    // removal has been carried out.
    EXPECT_EQ(t.canvas->childCount(), 1);
}

TEST_F(ObjectTest, SiblingOrder) {
    GameObject* p = GameObject::Create("P");
    GameObject* a = GameObject::Create("a", p);
    GameObject* b = GameObject::Create("b", p);
    GameObject* c = GameObject::Create("c", p);
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    // Moving c to the front gives c, a, b, so a goes from index 0 to 1.
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(p->children(), (std::vector<GameObject*>{c, b, a}));
}

TEST_F(ObjectTest, WorldPlacementThroughParents) {
    GameObject* p = GameObject::Create("P");
    p->transform()->localPosition = {1, 2, 0};
    p->transform()->localEulerAngles = {0, 0, 90};
    p->transform()->localScale = {2, 2, 1};
    GameObject* c = GameObject::Create("C", p);
    c->transform()->localPosition = {1, 0, 0};
    Vec3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    // The local point (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and then moved by
    // (1, 2), which gives (1, 4).
    EXPECT_NEAR(w.y, 4, 1e-5);
    // Takes a world position and must undo the parent's placement: the offset (4, 0) turned back
    // is (0, -4), and halved it becomes the local position (0, -2).
    c->transform()->SetPosition({5, 2, 0});
    EXPECT_NEAR(c->transform()->position().x, 5, 1e-5);
    EXPECT_NEAR(c->transform()->position().y, 2, 1e-5);
    EXPECT_NEAR(c->transform()->eulerAngles().z, 90, 1e-5);
}

TEST_F(ObjectTest, SetParentKeepsWorldOrLocalPlacement) {
    GameObject* p = GameObject::Create("P");
    p->transform()->localPosition = {10, 0, 0};
    GameObject* a = GameObject::Create("A");
    a->transform()->localPosition = {1, 1, 0};
    GameObject* b = GameObject::Create("B");
    b->transform()->localPosition = {1, 1, 0};
    // With true the world position stays, so the local x becomes 1 - 10 = -9.
    a->SetParent(p, true);
    // With false the local position stays, so the world x becomes 10 + 1 = 11.
    b->SetParent(p, false);
    EXPECT_EQ(a->transform()->position(), (Vec3{1, 1, 0}));
    EXPECT_EQ(a->transform()->localPosition, (Vec3{-9, 1, 0}));
    EXPECT_EQ(b->transform()->position(), (Vec3{11, 1, 0}));
    // A parent cannot move under its own child.
    Log::SetConsoleEnabled(false);
    // At this point a is a child of p, so the move would close a loop in the tree; it is refused
    // and p stays a root.
    p->SetParent(a);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(p->parent(), nullptr);
}

TEST_F(ObjectTest, SetParentKeepsWorldRotationAndScale) {
    GameObject* p = GameObject::Create("P");
    p->transform()->localEulerAngles = {0, 0, 30};
    p->transform()->localScale = {2, 2, 1};
    GameObject* c = GameObject::Create("C");
    c->transform()->localEulerAngles = {0, 0, 45};
    c->transform()->localScale = {1, 1, 1};
    c->transform()->localPosition = {3, 4, 0};
    // Without a second argument the world placement is kept. The local angle becomes 45 - 30 = 15
    // degrees, the local scale 0.5, and the local position about (2.30, 0.98).
    c->SetParent(p);
    EXPECT_NEAR(c->transform()->eulerAngles().z, 45, 1e-4);
    EXPECT_NEAR(c->transform()->lossyScale().x, 1, 1e-5);
    EXPECT_NEAR(c->transform()->position().x, 3, 1e-4);
    EXPECT_NEAR(c->transform()->position().y, 4, 1e-4);
    c->SetParent(nullptr);
    EXPECT_EQ(c->parent(), nullptr);
    // Leaving the parent turns the local values back into world values, so the round trip must end
    // where it began, within rounding.
    EXPECT_NEAR(c->transform()->localPosition.x, 3, 1e-4);
    EXPECT_NEAR(c->transform()->localEulerAngles.z, 45, 1e-4);
}

TEST_F(ObjectTest, DeactivatingAParentHidesTheSubtree) {
    Tree t;
    t.canvas->SetActive(false);
    EXPECT_FALSE(t.row->activeInHierarchy());
    // An object's own flag is separate from its state in the hierarchy, so turning the parent off
    // and on again restores each child as it was.
    EXPECT_TRUE(t.row->activeSelf());
    EXPECT_EQ(GameObject::Find("Row Booster"), nullptr);
    t.canvas->SetActive(true);
    EXPECT_TRUE(t.row->activeInHierarchy());
    EXPECT_FALSE(t.hiddenRow->activeInHierarchy()) << "its own parent is still off";
}

TEST_F(ObjectTest, CloneIsNamedAndDeepAndRemapsHandlesInsideTheTree) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Piece");
    root->tag = 3;
    GameObject* glow = GameObject::Create("Glow", root);
    glow->SetActive(false);
    glow->transform()->localPosition = {0, 1, 0};
    auto* m = root->AddComponent<Marker>();
    auto* gm = glow->AddComponent<Marker>();
    m->value = 7;
    // The handles cover each case: root to child, child to root, and one that leads out of the
    // tree.
    m->other = glow;
    m->peer = gm;
    gm->other = outside;
    gm->peer = m;

    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Piece(Clone)");
    EXPECT_EQ(copy->tag, 3);
    ASSERT_EQ(copy->childCount(), 1);
    GameObject* copyGlow = copy->GetChild(0);
    EXPECT_EQ(copyGlow->name, "Glow") << "only the copied root is renamed";
    // The child's inactive state is copied too.
    EXPECT_FALSE(copyGlow->activeSelf());
    EXPECT_EQ(copyGlow->transform()->localPosition, (Vec3{0, 1, 0}));
    auto* cm = copy->GetComponent<Marker>();
    auto* cgm = copyGlow->GetComponent<Marker>();
    ASSERT_TRUE(cm && cgm);
    // Shows that the checks below look at a new component and not at the original.
    EXPECT_NE(cm, m);
    EXPECT_EQ(cm->value, 7);
    EXPECT_EQ(cm->other.get(), copyGlow) << "a handle into the tree follows the copy";
    EXPECT_EQ(cm->peer.get(), cgm);
    EXPECT_EQ(cgm->peer.get(), cm);
    EXPECT_EQ(cgm->other.get(), outside) << "a handle out of the tree stays";
    // The suffix is added to whatever the name is now, so copies of copies collect it.
    EXPECT_EQ(Instantiate(copy)->name, "Piece(Clone)(Clone)");
    Destroy(glow);
    // No frame has run since the destroy, so the clone itself must leave out children that are
    // waiting for removal.
    EXPECT_EQ(Instantiate(root)->childCount(), 0) << "a destroyed child is not copied";
}

TEST_F(ObjectTest, CloneUnderParentKeepsLocalOrWorldPlacement) {
    GameObject* original = GameObject::Create("T");
    original->transform()->localPosition = {1, 0, 0};
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->localPosition = {5, 5, 0};
    // By default the local position is kept, so the parent's (5, 5) plus (1, 0) gives (6, 5). This
    // is the opposite of SetParent's default.
    EXPECT_EQ(Instantiate(original, parent)->transform()->position(), (Vec3{6, 5, 0}));
    EXPECT_EQ(Instantiate(original, parent, true)->transform()->position(), (Vec3{1, 0, 0}));
    // This form takes a world position and angles instead of a parent.
    EXPECT_EQ(Instantiate(original, Vec3{2, 3, 0}, Vec3{})->transform()->position(), (Vec3{2, 3, 0}));
    auto* marker = original->AddComponent<Marker>();
    marker->value = 4;
    // Cloning a component clones its whole object and returns the matching component on the copy.
    Marker* copied = Instantiate(marker, parent);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->value, 4);
    EXPECT_EQ(copied->gameObject()->parent(), parent);
}

TEST_F(ObjectTest, ComponentsThatCannotBeCopiedAreLeftOut) {
    GameObject* original = GameObject::Create("T");
    original->AddComponent<NoCopy>();
    original->AddComponent<Marker>();
    Log::SetConsoleEnabled(false);
    GameObject* copy = Instantiate(original);
    Log::SetConsoleEnabled(true);
    // The clone goes on without the component that cannot be copied, so callers may find it
    // missing on the copy.
    EXPECT_EQ(copy->GetComponent<NoCopy>(), nullptr);
    EXPECT_NE(copy->GetComponent<Marker>(), nullptr);
}

TEST_F(ObjectTest, ComponentQueries) {
    Tree t;
    auto* onRow = t.row->AddComponent<Marker>();
    auto* onHidden = t.hiddenRow->AddComponent<Marker>();
    EXPECT_EQ(t.canvas->GetComponentInChildren<Marker>(), onRow);
    // The starting object is itself inactive, so nothing below it counts unless inactive objects
    // are asked for.
    EXPECT_EQ(t.hidden->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(t.hidden->GetComponentInChildren<Marker>(true), onHidden);
    EXPECT_EQ(t.canvas->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(t.canvas->GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), onRow);
    // The upward search starts at the component's own object.
    EXPECT_EQ(onRow->GetComponentInParent<Marker>(), onRow);
    Destroy(onRow);
    EXPECT_EQ(t.row->GetComponent<Marker>(), nullptr) << "a destroyed component is not found";
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), nullptr);
}

TEST_F(ObjectTest, RefsNeverDangleAcrossSlotReuse) {
    Ref<GameObject> first = GameObject::Create("A");
    Ref<Component> comp = first->AddComponent<Marker>();
    Ref<Marker> typed = comp.As<Marker>();
    EXPECT_TRUE(typed);
    Destroy(first);
    // The frame carries out the destroy and frees the slots; without it the objects created below
    // would not take them over.
    Engine::StepFrames(1);
    // New objects reuse the freed slots with a new generation.
    for (int i = 0; i < 4; ++i) GameObject::Create("B")->AddComponent<Marker>();
    // A handle that compared slots alone would now point at one of the new objects; the differing
    // generation keeps it empty.
    EXPECT_FALSE(first);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(typed);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_TRUE(first == nullptr);
}

TEST_F(ObjectTest, RefComparesWithPointersHandlesAndNull) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> r = go;
    Marker* m = go->AddComponent<Marker>();
    Ref<Marker> rm = m;
    Ref<Component> rc = rm;
    EXPECT_TRUE(r == go);
    EXPECT_TRUE(go == r);
    EXPECT_TRUE(rc == rm);
    EXPECT_TRUE(rm == m);
    EXPECT_TRUE(r != nullptr);
    EXPECT_EQ(rc.As<Marker>().get(), m);
    // A cast to a type the component does not have gives an empty handle.
    EXPECT_FALSE(rc.As<NoCopy>());
    Destroy(rm);
    EXPECT_TRUE(rm == nullptr);
    // The old pointer is only compared here, not followed.
    EXPECT_FALSE(rm == m) << "an empty handle no longer equals the old pointer";
    EXPECT_TRUE(rc == rm) << "both empty";
}

TEST_F(ObjectTest, DelayedDestroyComesAfterItsGameTime) {
    Ref<GameObject> go = GameObject::Create("A");
    Destroy(go.get(), 0.5f);
    // At 60 frames a second, 29 frames are about 0.483 s and the thirtieth reaches 0.5 s.
    Engine::StepFrames(29);
    EXPECT_TRUE(go);
    Engine::StepFrames(1);
    EXPECT_FALSE(go);
}

}  // namespace
