/*
 * Pins down which callbacks a component gets, in what order and in which frame. Recorder
 * components append each callback to one shared list, and a test takes and empties that list after
 * each action, so every expectation covers only what happened since the last one. Frame lengths
 * are chosen around the 0.02 s fixed step: a first frame of 1/60 s holds no FixedUpdate, while a
 * frame of 0.02 s holds one. Small local components act from inside callbacks to test destroying,
 * copying and adding objects in the middle of a frame.
 */
#include <string>
#include <vector>

#include "platform/core/EngineFixture.h"
#include "platform/core/SingletonGuard.h"

namespace {

// Shared by all recorders, so the list shows the order across objects as well as within one.
std::vector<std::string> calls;

// Records every callback as "<object>.<callback>".
class Recorder : public Component {
public:
    // The object's name is read when the callback runs, so renaming an object changes its later
    // entries.
    void Awake() override { calls.push_back(name() + ".Awake"); }
    void OnEnable() override { calls.push_back(name() + ".OnEnable"); }
    void Start() override { calls.push_back(name() + ".Start"); }
    void Update() override { calls.push_back(name() + ".Update"); }
    void FixedUpdate() override { calls.push_back(name() + ".FixedUpdate"); }
    void LateUpdate() override { calls.push_back(name() + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(name() + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(name() + ".OnDestroy"); }
};

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Cleared after the engine reset, so that callbacks the reset itself may cause are dropped
        // too.
        calls.clear();
    }
    // Returns the entries so far and leaves the list empty for the next expectation.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, AddComponentWakesAndEnablesAtOnceAndStartsBeforeFirstUpdate) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable"}));
    // 1/60 s: no fixed step yet in the first frame.
    Engine::Frame(1.f / 60);
    EXPECT_EQ(Take(), (Calls{"A.Start", "A.Update", "A.LateUpdate"}));
    // The 0.0167 s carried from the first frame plus 0.02 s makes 0.0367 s, enough for one fixed
    // step but not two.
    Engine::Frame(0.02f);
    EXPECT_EQ(Take(), (Calls{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyReadsEmptyAtOnceAndCallbacksComeAtEndOfFrame) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("C", a);
    Ref<Recorder> childRec = child->AddComponent<Recorder>();
    Ref<GameObject> ref(a);
    Engine::Frame(1.f / 60);
    Take();

    Destroy(a);
    // Handles read empty as soon as Destroy returns, though the object is still there until the
    // end of the frame to receive its last callbacks.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRec) << "children go with their parent";
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_TRUE(Take().empty());
    Engine::Frame(1.f / 60);
    // All OnDisable calls come before the first OnDestroy, parent before child, and the destroyed
    // objects get no Update in that frame.
    EXPECT_EQ(Take(), (Calls{"A.OnDisable", "C.OnDisable", "A.OnDestroy", "C.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* a = GameObject::Create("A");
    a->SetActive(false);
    a->AddComponent<Recorder>();
    // While the object is inactive the recorder does not even wake; Awake waits for the first
    // activation.
    Engine::Frame(1.f / 60);
    EXPECT_TRUE(Take().empty());
    a->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable"}));
    a->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"A.OnDisable"}));
    a->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"A.OnEnable"})) << "wake runs once";
    Engine::Frame(0.02f);  // the accumulator now holds a fixed step
    EXPECT_EQ(Take(), (Calls{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyOnceEnabled) {
    GameObject* a = GameObject::Create("A");
    auto* r = a->AddComponent<Recorder>();
    r->SetEnabled(false);
    EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable", "A.OnDisable"}));
    Engine::StepFrames(3);
    EXPECT_TRUE(Take().empty()) << "no start, no updates while disabled";
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Calls{"A.OnEnable"}));
    // The three frames before this add up to 0.05 s, which is two fixed steps with 0.01 s left.
    // Another 0.0167 s makes 0.0267 s, so this frame has one step, and Start must come before it.
    Engine::Frame(1.f / 60);
    EXPECT_EQ(Take(), (Calls{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    GameObject* a = GameObject::Create("A");
    auto* r = a->AddComponent<Recorder>();
    Engine::Frame(1.f / 60);
    Take();
    Destroy(r);
    Engine::Frame(1.f / 60);
    EXPECT_EQ(Take(), (Calls{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_TRUE(a->alive());
    EXPECT_TRUE(a->components().empty());
}

TEST_F(LifecycleTest, DestroyingAnInactiveObjectSendsOnlyDestroy) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    a->SetActive(false);
    // Drops the OnDisable sent by SetActive(false), so the check below shows that Destroy does not
    // send it a second time.
    Take();
    Destroy(a);
    Engine::Frame(1.f / 60);
    EXPECT_EQ(Take(), (Calls{"A.OnDestroy"}));

    GameObject* never = GameObject::Create("N");
    never->SetActive(false);
    never->AddComponent<Recorder>();
    Destroy(never);
    Engine::Frame(1.f / 60);
    EXPECT_TRUE(Take().empty()) << "a component that never woke gets no destroy call";
}

TEST_F(LifecycleTest, ObjectDestroyedDuringUpdateGetsNoFurtherCalls) {
    struct Killer : Component {
        Ref<GameObject> victim;
        // The handle gives null once the victim is destroyed, where a raw pointer would be left
        // dangling after the end of the frame.
        void Update() override { Destroy(victim.get()); }
    };
    GameObject* k = GameObject::Create("K");
    GameObject* v = GameObject::Create("V");
    k->AddComponent<Killer>()->victim = v;
    v->AddComponent<Recorder>();
    // Starts run for all components before the first Update, so V.Start is still logged although
    // the killer acts in the same frame.
    Engine::Frame(1.f / 60);
    // Updates run in wake order, so the killer goes first; the victim's update and late update
    // are skipped.
    EXPECT_EQ(Take(), (Calls{"V.Awake", "V.OnEnable", "V.Start", "V.OnDisable", "V.OnDestroy"}));
}

TEST_F(LifecycleTest, CopyMadeInAFixedStepStartsBeforeItsFirstUpdateThatFrame) {
    struct Maker : Component {
        Ref<GameObject> original;
        bool made = false;
        void FixedUpdate() override {
            // A frame can hold several fixed steps; the flag keeps it to one copy.
            if (made) return;
            made = true;
            GameObject* copy = Instantiate(original.get());
            // Renamed before it is activated, since activation logs Awake and OnEnable under the
            // name the object has at that moment.
            copy->name = "Copy";
            copy->SetActive(true);  // the original is kept inactive
        }
    };
    GameObject* t = GameObject::Create("T");
    t->SetActive(false);
    t->AddComponent<Recorder>();
    GameObject::Create("M")->AddComponent<Maker>()->original = t;
    Engine::Frame(0.02f);
    // The copy was made in the frame's only fixed step, so it gets no FixedUpdate, but it does get
    // Start and then Update.
    EXPECT_EQ(Take(), (Calls{"Copy.Awake", "Copy.OnEnable", "Copy.Start", "Copy.Update", "Copy.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsAddedInAwakeWakeToo) {
    struct Adder : Component {
        void Awake() override { gameObject()->AddComponent<Recorder>(); }
    };
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Adder>();
    // Adder logs nothing, so both entries belong to the Recorder that was added while Adder was
    // waking.
    EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable"}));
    EXPECT_NE(a->GetComponent<Recorder>(), nullptr);
}

class Keeper : public Component {
public:
    static Ref<Keeper> instance;
    int wakes = 0;
    void Awake() override {
        // The guard returns false for a copy that wakes while another instance is held, so only
        // the accepted one counts its wake.
        if (!SingletonGuard(instance, this, true)) return;
        ++wakes;
    }
};
Ref<Keeper> Keeper::instance;

TEST_F(LifecycleTest, SecondCopyDestroysItselfWhenItWakes) {
    GameObject* first = GameObject::Create("Keeper");
    Keeper* k = first->AddComponent<Keeper>();
    GameObject* second = Instantiate(first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name, "Keeper(Clone)");
    // Instantiate wakes the copy before it returns, so the copy has already destroyed itself here.
    // The pointer can still be read because removal waits for the end of the frame.
    EXPECT_FALSE(second->alive());
    EXPECT_EQ(Keeper::instance.get(), k);
    EXPECT_EQ(k->wakes, 1);
    Engine::Frame(1.f / 60);
    EXPECT_EQ(GameObject::FindObjectsOfType<Keeper>().size(), 1u);
}

}  // namespace
