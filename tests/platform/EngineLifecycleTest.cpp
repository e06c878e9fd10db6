/*
 * Steps an engine by hand and checks the order in which components, objects, scenes and kept state
 * come and go. Recorder components write each hook they receive to a journal shared through a
 * global pointer, and the tests compare that list with the expected order. Changes asked for
 * during a frame are mostly seen at its end or in the next one, so where a test calls Step is part
 * of what it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MadeOnce.h"
#include "platform/Scene.h"

using namespace Vexo;

namespace {

// Points to the log of the running test. Recorder hooks use it unchecked, so it has to be set
// before the first component awakes.
std::vector<std::string>* journal = nullptr;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void Awake() override { journal->push_back(tag + ".Awake"); }
    void OnEnable() override { journal->push_back(tag + ".OnEnable"); }
    void Start() override { journal->push_back(tag + ".Start"); }
    void Update() override { journal->push_back(tag + ".Update"); }
    void LateUpdate() override { journal->push_back(tag + ".LateUpdate"); }
    void OnDisable() override { journal->push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal->push_back(tag + ".OnDestroy"); }
};

// The log is declared before the engine and so is destroyed after it: hooks that run while the
// engine is torn down still find a live journal.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    std::vector<std::string> log;
    Engine engine;
};

} // namespace

TEST_F(EngineTest, EveryAwakeOfABuildRunsBeforeAnyStartAndStartBeforeFirstUpdate) {
    {
        Engine::BuildScope scope;
        GameObject& a = GameObject::Create("a");
        a.AddComponent<Recorder>("a");
        GameObject& b = GameObject::Create("b", &a);
        b.AddComponent<Recorder>("b");
        EXPECT_TRUE(log.empty()) << "Awake must wait for the builder";
    }
    engine.Step(0.1f);
    // Each phase runs over both objects before the next begins, in creation order. Only Awake and
    // OnEnable go in pairs, one component at a time.
    const std::vector<std::string> expected{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                                            "b.Start", "a.Update",   "b.Update", "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(log, expected);
}

TEST_F(EngineTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            // Added in the middle of a frame, the Recorder awakes within it but gets neither Start
            // nor Update until the next.
            gameObject().AddComponent<Recorder>("late");
        }
    };
    GameObject::Create("s").AddComponent<Spawner>();
    engine.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    log.clear();
    engine.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(EngineTest, InactiveObjectAwakesWhenActivatedAndDeactivationDisables) {
    GameObject& o = GameObject::Create("o");
    // The object is switched off before the component is added, as the component would otherwise
    // awake as usual.
    o.SetActive(false);
    o.AddComponent<Recorder>("x");
    engine.Step(0.1f);
    EXPECT_TRUE(log.empty());
    o.SetActive(true);
    engine.Step(0.1f);
    o.SetActive(false);
    // The final OnDisable is logged by SetActive itself; no step follows it.
    EXPECT_EQ(log, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.Start", "x.Update", "x.LateUpdate",
                                             "x.OnDisable"}));
}

TEST_F(EngineTest, WeakReferencesReadNullAfterDestroyAndDestroyIsDeferredToFrameEnd) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent);
    Recorder& rec = child.AddComponent<Recorder>("c");
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Recorder> recRef(rec);
    engine.Step(0.1f);
    log.clear();

    Destroy(parent);
    EXPECT_TRUE(parentRef) << "deferred: alive until the frame ends";
    // The destroy was asked for between frames, so this step still runs a whole frame on the
    // child. That is why Update and LateUpdate come before OnDisable and OnDestroy in the log.
    engine.Step(0.1f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(recRef);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
    // Both references now read null, yet they still compare equal as references to the same former
    // object.
    EXPECT_TRUE(Ref<GameObject>(parentRef) == parentRef) << "identity survives death";
}

TEST_F(EngineTest, DestroyWithDelayWaitsGameTime) {
    GameObject& o = GameObject::Create("o");
    Ref<GameObject> ref(o);
    Destroy(o, 0.5f);
    // Four steps reach 0.4 s, short of the 0.5 s delay; the fifth reaches it.
    for (int i = 0; i < 4; ++i) engine.Step(0.1f);
    EXPECT_TRUE(ref);
    engine.Step(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, DestroyImmediateOfAComponentRunsItsHooksAtOnce) {
    GameObject& o = GameObject::Create("o");
    Recorder& r = o.AddComponent<Recorder>("r");
    Ref<Recorder> ref(r);
    DestroyImmediate(r);
    EXPECT_FALSE(ref);
    // Only the component goes; its object lives on and no longer finds it.
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(log.back(), "r.OnDestroy");
}

TEST_F(EngineTest, UpdateLoopSurvivesComponentsDestroyingEachOther) {
    struct Killer : Component {
        Ref<GameObject> victim;
        void Update() override {
            // The reference reads null once the victim is gone, so the second step finds nothing
            // to destroy.
            if (auto* v = victim.Get()) DestroyImmediate(*v);
        }
    };
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    b.AddComponent<Recorder>("b");
    a.AddComponent<Killer>().victim = Ref<GameObject>(b);
    engine.Step(0.1f);
    engine.Step(0.1f);
    // Only the Killer is left: the Recorder went with its object.
    EXPECT_EQ(engine.liveComponentCount(), 1);
}

TEST_F(EngineTest, InstantiateConfiguresBeforeAwakeAndPlacesUnderParent) {
    struct Configured : Component {
        int value = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    // The builder adds the component and then sets its value. Instantiate has to hold Awake back
    // until the builder is done, or seenInAwake would be 0.
    Prefab prefab{"thing", [](GameObject& root) { root.AddComponent<Configured>().value = 7; }};
    GameObject& made = Instantiate(prefab, &parent, Vector3{12, 3, 0});
    EXPECT_EQ(made.GetComponent<Configured>()->seenInAwake, 7);
    EXPECT_EQ(made.parent(), &parent);
    // The position passed to Instantiate is in world space: 12 under a parent at 10 leaves a local
    // x of 2.
    EXPECT_FLOAT_EQ(made.transform().localPosition().x, 2);
    EXPECT_FLOAT_EQ(made.transform().position().y, 3);
}

TEST_F(EngineTest, TransformsCombineParentRotationAndScale) {
    GameObject& p = GameObject::Create("p");
    GameObject& c = GameObject::Create("c", &p);
    p.transform().SetLocalScale({2, 2, 2});
    p.transform().SetLocalEulerAngles({0, 0, 90});
    c.transform().SetLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is scaled to (2, 0, 0), then turned 90 degrees about z to (0, 2, 0).
    // The inverse below leads back to x = 1.
    const Vector3 w = c.transform().position();
    EXPECT_NEAR(w.x, 0, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    const Vector3 back = p.transform().InverseTransformPoint(w);
    EXPECT_NEAR(back.x, 1, 1e-5);
    c.SetParent(nullptr);
    EXPECT_NEAR(c.transform().position().y, 2, 1e-5) << "world position stays on re-parenting";
}

TEST_F(EngineTest, SceneChangeDestroysSceneObjectsAndKeepsPersistentOnes) {
    int built = 0;
    engine.scenes().AddScene("Lobby", [&](Scene&) {
        ++built;
        GameObject::Create("lobbyThing").AddComponent<Recorder>("lobby");
    });
    engine.scenes().AddScene("Machine", [&](Scene&) { GameObject::Create("machineThing"); });
    // Between frames LoadScene takes effect at once, so the objects its builder makes can be
    // looked up without a step.
    SceneManager::LoadScene(0);
    GameObject& keeper = GameObject::Create("keeper");
    // The keeper is created in the lobby scene and would go with it; it has to be marked before
    // the next load.
    DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef(keeper);
    Ref<GameObject> lobbyThing(GameObject::Find("lobbyThing"));
    engine.Step(0.1f);

    SceneManager::LoadScene("Machine");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Machine");
    // Build indices follow the order of the AddScene calls, from 0.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_FALSE(lobbyThing);
    EXPECT_TRUE(keeperRef);
    EXPECT_NE(GameObject::Find("machineThing"), nullptr);
}

TEST_F(EngineTest, AsyncLoadHoldsActivationAtNinetyPercent) {
    engine.scenes().AddScene("Lobby", [](Scene&) {});
    engine.scenes().AddScene("Machine", [](Scene&) {});
    SceneManager::LoadScene(0);
    auto op = SceneManager::LoadSceneAsync(1);
    op->allowSceneActivation = false;
    // Ten frames are more than the load needs, so a progress of 0.9 here is a hold and not a load
    // still on its way.
    for (int i = 0; i < 10; ++i) engine.Step(0.1f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Lobby");
    op->allowSceneActivation = true;
    engine.Step(0.1f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Machine");
}

TEST_F(EngineTest, LoadRequestedDuringAFrameHappensAtItsEnd) {
    struct Loader : Component {
        // The component asking for the load belongs to the scene being left, so an immediate
        // change would destroy it inside its own Update.
        void Update() override { SceneManager::LoadScene(1); }
    };
    engine.scenes().AddScene("A", [](Scene&) { GameObject::Create("a").AddComponent<Loader>(); });
    engine.scenes().AddScene("B", [](Scene&) {});
    SceneManager::LoadScene(0);
    engine.Step(0.1f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
}

namespace {
// Kept state that says when it goes, and a component that reads it while it is torn down.
struct KeptCount {
    int value = 0;
    ~KeptCount() {
        // The destructor may run when no test has set a journal, hence the check.
        if (journal) journal->push_back("state gone at " + std::to_string(value));
    }
};
struct CountReader : Component {
    void OnDestroy() override {
        // Reading the state here requires both the engine instance and its state to outlive the
        // components.
        journal->push_back("OnDestroy reads " + std::to_string(Engine::Instance().State<KeptCount>().value));
    }
};
} // namespace

TEST(EngineState, EachEngineHasItsOwnAndItGoesAfterTheScenes) {
    std::vector<std::string> log;
    journal = &log;
    {
        Engine engine;
        Engine::Instance().State<KeptCount>().value = 7;
        EXPECT_EQ(&engine.State<KeptCount>(), &engine.State<KeptCount>());
        GameObject::Create("reader").AddComponent<CountReader>();
        // One reader lives in the active scene and one in the persistent scene, so the log shows
        // that the state outlasts both.
        DontDestroyOnLoad(GameObject::Create("kept reader").AddComponent<CountReader>().gameObject());
    }
    EXPECT_EQ(log, (std::vector<std::string>{"OnDestroy reads 7", "OnDestroy reads 7", "state gone at 7"}));
    {
        Engine next;
        EXPECT_EQ(next.State<KeptCount>().value, 0); // nothing carried over from the last engine
    }
    // The log is a local of this test, so the pointer must not stay set beyond it.
    journal = nullptr;
}

TEST_F(EngineTest, SceneStateGoesWithItsSceneAndPersistentStateStays) {
    engine.scenes().AddScene("A", [](Scene& scene) { scene.State<KeptCount>().value = 1; });
    engine.scenes().AddScene("B", [](Scene&) {});
    SceneManager::LoadScene(0);
    // State is kept per scene and type: A holds 1 and the persistent scene 2, side by side. The
    // load below ends only A's, and B starts with a fresh 0.
    engine.persistentScene().State<KeptCount>().value = 2;
    log.clear();
    SceneManager::LoadScene(1);
    EXPECT_EQ(log, (std::vector<std::string>{"state gone at 1"}));
    EXPECT_EQ(SceneManager::GetActiveScene().State<KeptCount>().value, 0);
    EXPECT_EQ(engine.persistentScene().State<KeptCount>().value, 2);
}

TEST(EngineState, MadeOnceMakesOncePerEngineAndAfreshWithoutOne) {
    int made = 0;
    // Each call returns a new number, so the result tells which making it came from: a repeated 3
    // means the kept value was handed out again.
    auto make = [&made] { return ++made; };
    EXPECT_EQ(MadeOnce<int>("n", make), 1);
    EXPECT_EQ(MadeOnce<int>("n", make), 2); // no engine: nothing is kept
    {
        Engine engine;
        EXPECT_EQ(MadeOnce<int>("n", make), 3);
        EXPECT_EQ(MadeOnce<int>("n", make), 3);
        EXPECT_EQ(MadeOnce<int>("other", make), 4);
    }
    Engine next;
    EXPECT_EQ(MadeOnce<int>("n", make), 5);
}
