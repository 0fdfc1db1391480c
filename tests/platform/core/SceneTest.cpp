/*
 * Checks how scenes and templates are built, woken and taken down. Probe components and scene
 * builders append to one shared list of calls, and the tests compare that list with the exact
 * order expected. A test registers builders, asks for a load, steps the engine so that the load
 * takes effect, then looks at the list and at what can still be found. The fixture empties the
 * list before each test, and some tests empty it again to look at one load alone.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineFixture.h"
#include "platform/core/SingletonGuard.h"
#include "platform/sys/Log.h"

namespace {

// Written by the probes, the hubs and the builders alike, so the order between building and waking
// can be read from it.
std::vector<std::string> calls;

// Each entry carries the object's name at the time of the call, so copies show up as "(Clone)".
class Probe : public Component {
public:
    void Awake() override { calls.push_back(name() + ".Awake"); }
    void OnEnable() override { calls.push_back(name() + ".OnEnable"); }
    void Start() override { calls.push_back(name() + ".Start"); }
    void OnDisable() override { calls.push_back(name() + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(name() + ".OnDestroy"); }
};

class SceneTest : public EngineFixture {
protected:
    // The engine is reset before the list is cleared, so calls caused by tearing down old objects
    // do not leak into the test.
    void SetUp() override {
        EngineFixture::SetUp();
        calls.clear();
        SceneManager::Register("1.HomeScene", [] {
            GameObject* a = GameObject::Create("HomeA");
            // The builder wires its objects before any of them wakes.
            calls.push_back("built");
            a->AddComponent<Probe>();
            GameObject::Create("HomeB", a)->AddComponent<Probe>();
            GameObject* off = GameObject::Create("HomeOff");
            off->AddComponent<Probe>();
            // Switched off after its probe was added, yet it logs nothing: waking waits until the
            // builder has returned, and by then the object is inactive.
            off->SetActive(false);
        });
        SceneManager::Register("3.PlayScene", [] { GameObject::Create("Board")->AddComponent<Probe>(); });
    }
};

using Calls = std::vector<std::string>;

TEST_F(SceneTest, LoadTakesEffectAtNextFrameAndWakesInBuildOrder) {
    SceneManager::LoadScene("1.HomeScene");
    // LoadScene only notes the request; the old state, here no scene at all, stays until the next
    // frame.
    EXPECT_EQ(SceneManager::activeSceneName(), "");
    EXPECT_EQ(GameObject::Find("HomeA"), nullptr);
    Engine::StepFrames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "1.HomeScene");
    // Awake and OnEnable run as a pair for each object, parent before child, and the Starts follow
    // in a pass of their own within the same frame. HomeOff is missing because it is inactive.
    EXPECT_EQ(calls, (Calls{"built", "HomeA.Awake", "HomeA.OnEnable", "HomeB.Awake", "HomeB.OnEnable", "HomeA.Start",
                            "HomeB.Start"}));
}

TEST_F(SceneTest, LoadReplacesSceneObjectsAndKeepsKeptOnes) {
    SceneManager::LoadScene("1.HomeScene");
    Engine::StepFrames(1);
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* keptChild = GameObject::Create("KeptChild", keeper);
    DontDestroyOnLoad(keptChild);  // marks its root
    // A Ref reads as empty once its object is destroyed, so it can be tested after the load, where
    // a plain pointer would dangle.
    Ref<GameObject> home = GameObject::Find("HomeA");
    calls.clear();

    SceneManager::LoadScene("3.PlayScene");
    Engine::StepFrames(1);
    EXPECT_FALSE(home);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(GameObject::Find("Keeper/KeptChild"), keptChild);
    EXPECT_NE(GameObject::Find("Board"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneName(), "3.PlayScene");
    // Old objects go (disable, then destroy) before the new scene is built; the inactive one was
    // never awake, so it gets no callbacks.
    EXPECT_EQ(calls, (Calls{"HomeA.OnDisable", "HomeB.OnDisable", "HomeA.OnDestroy", "HomeB.OnDestroy", "Board.Awake",
                            "Board.OnEnable", "Board.Start"}));
}

TEST_F(SceneTest, UnknownSceneChangesNothing) {
    SceneManager::LoadScene("1.HomeScene");
    Engine::StepFrames(1);
    Log::SetConsoleEnabled(false);
    SceneManager::LoadScene("MainMenu");
    Log::SetConsoleEnabled(true);
    // The unknown name is turned down at the call itself: nothing is left pending, so the frame
    // below has no load to carry out.
    EXPECT_FALSE(SceneManager::loadPending());
    Engine::StepFrames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "1.HomeScene");
    EXPECT_NE(GameObject::Find("HomeA"), nullptr);
}

TEST_F(SceneTest, TemplatesAreBuiltOnceInactiveAndOutsideFind) {
    int builds = 0;
    Templates::Register("Prefabs/Cookies/blue", [&] {
        ++builds;
        GameObject* root = GameObject::Create("blue");
        root->AddComponent<Probe>();
        GameObject::Create("Glow", root);
        return root;
    });
    GameObject* t = Templates::Load("Prefabs/Cookies/blue");
    ASSERT_NE(t, nullptr);
    // The second Load returns the same object without calling the builder again, which is why
    // builds stays at 1.
    EXPECT_EQ(Templates::Load("Prefabs/Cookies/blue"), t);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(t->isTemplate());
    EXPECT_FALSE(t->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("blue"), nullptr);
    // The template has a Probe, but searching by type passes over it just as Find does.
    EXPECT_EQ(GameObject::FindObjectOfType<Probe>(true), nullptr);
    EXPECT_TRUE(calls.empty()) << "templates never wake";

    GameObject* copy = Instantiate(t);
    EXPECT_EQ(copy->name, "blue(Clone)");
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_TRUE(copy->activeInHierarchy());
    // No Start yet: that waits for a frame, and none is stepped in this test.
    EXPECT_EQ(calls, (Calls{"blue(Clone).Awake", "blue(Clone).OnEnable"})) << "wake and enable inside Instantiate";
    EXPECT_EQ(GameObject::Find("blue(Clone)/Glow"), copy->GetChild(0));
}

// Stands for a component that owns a resource; the resource goes when the component is destroyed,
// if nobody else holds it.
class Holder : public Component {
public:
    std::shared_ptr<int> picture;
};

// What a scene's templates hold (their pictures) goes when the next scene loads; a template asked
// for again is built again, and one the new scene asks for while building is kept.
TEST_F(SceneTest, ASceneLoadLetsGoOfTheTemplatesBuiltBefore) {
    int builds = 0;
    std::weak_ptr<int> picture;
    Templates::Register("Popups/Wheel", [&] {
        ++builds;
        GameObject* root = GameObject::Create("Wheel");
        auto held = std::make_shared<int>(builds);
        // The test keeps only a weak pointer, so the picture's life depends on the template alone,
        // and expired() tells when it was let go.
        picture = held;
        root->AddComponent<Holder>()->picture = held;
        return root;
    });
    Ref<GameObject> used;
    // Only loads the template and makes no copy, so the checks below are about the template's own
    // life.
    SceneManager::Register("2.MapScene", [&] { used = Templates::Load("Popups/Wheel"); });
    SceneManager::LoadScene("2.MapScene");
    Engine::StepFrames(1);
    ASSERT_TRUE(used);
    EXPECT_FALSE(picture.expired());

    SceneManager::LoadScene("3.PlayScene");
    Engine::StepFrames(1);
    EXPECT_FALSE(used) << "the template went with the scene that used it";
    EXPECT_TRUE(picture.expired());

    SceneManager::LoadScene("2.MapScene");
    Engine::StepFrames(1);
    ASSERT_TRUE(used);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(Templates::Load("Popups/Wheel"), used.get()) << "built once for the scene";
    // The picture holds the number of the build that made it; 2 shows that this template is the
    // rebuilt one and not the first kept alive.
    EXPECT_EQ(*used->GetComponent<Holder>()->picture, 2);
}

TEST_F(SceneTest, UnknownTemplateIsNothingWithOneLogLine) {
    int lines = 0;
    // Counts lines of any level. Switching the console off does not keep lines from a sink.
    int sink = Log::AddSink([&](LogLevel, std::string_view) { ++lines; });
    Log::SetConsoleEnabled(false);
    EXPECT_EQ(Templates::Load("Prefabs/Missing"), nullptr);
    Log::SetConsoleEnabled(true);
    Log::RemoveSink(sink);
    EXPECT_EQ(lines, 1);
}

class Hub : public Component {
public:
    static Ref<Hub> instance;
    // The guard answers false when another hub already holds the instance; Awake must then leave
    // at once, or the surplus copy would log a claim too.
    void Awake() override {
        if (!SingletonGuard(instance, this, true)) return;
        calls.push_back(name() + ".Claimed");
    }
};
Ref<Hub> Hub::instance;

TEST_F(SceneTest, KeptSingletonSurvivesReloadAndTheSceneCopyRemovesItself) {
    // Every load of the scene builds its own hub; only the first one lives on.
    SceneManager::Register("2.MapScene_World1", [] {
        GameObject::Create("Hub")->AddComponent<Hub>();
        GameObject::Create("Map");
    });
    SceneManager::LoadScene("2.MapScene_World1");
    Engine::StepFrames(1);
    Hub* first = Hub::instance.get();
    ASSERT_NE(first, nullptr);
    SceneManager::LoadScene("2.MapScene_World1");
    // The load takes effect in the first frame; the second leaves time for the surplus hub to be
    // gone before the hubs are counted.
    Engine::StepFrames(2);
    EXPECT_EQ(Hub::instance.get(), first);
    EXPECT_EQ(GameObject::FindObjectsOfType<Hub>().size(), 1u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Hub.Claimed"), 1);
    EXPECT_NE(GameObject::Find("Map"), nullptr);
}

TEST_F(SceneTest, CopiesMadeWhileASceneBuildsWakeAfterTheBuilder) {
    Templates::Register("Prefabs/Popup", [] {
        GameObject* t = GameObject::Create("Popup");
        t->AddComponent<Probe>();
        return t;
    });
    SceneManager::Register("Popups", [] {
        GameObject* canvas = GameObject::Create("CanvasUIPopup");
        // Outside a builder Instantiate wakes the copy before it returns; here the waking is put
        // off, so "built" comes first in the list.
        Instantiate(Templates::Load("Prefabs/Popup"), canvas);
        calls.push_back("built");
    });
    SceneManager::LoadScene("Popups");
    Engine::StepFrames(1);
    EXPECT_EQ(calls, (Calls{"built", "Popup(Clone).Awake", "Popup(Clone).OnEnable", "Popup(Clone).Start"}));
    EXPECT_NE(GameObject::Find("CanvasUIPopup/Popup(Clone)"), nullptr);
}

TEST_F(SceneTest, ObjectsMadeDuringUpdateStartNextFrame) {
    // Makes one object only; without the flag each Update would add another, and the last call in
    // the list would prove nothing.
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            GameObject::Create("Spawned")->AddComponent<Probe>();
        }
    };
    GameObject::Create("S")->AddComponent<Spawner>();
    Engine::StepFrames(1);
    // Awake and OnEnable run at creation, but this frame's Start pass is already over when Update
    // runs, so Start comes one frame later.
    EXPECT_EQ(calls, (Calls{"Spawned.Awake", "Spawned.OnEnable"}));
    Engine::StepFrames(1);
    EXPECT_EQ(calls.back(), "Spawned.Start");
}

}  // namespace
