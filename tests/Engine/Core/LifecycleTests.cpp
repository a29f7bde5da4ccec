/*
 * Checks when and in which order the engine calls the hooks of a behaviour. Recorder components
 * append each call to one global log, a test acts on objects or steps the player by a frame, and
 * Take hands over the log for comparison with the expected list. Because Take also empties the
 * log, each table covers only what happened since the take before it. Small local behaviours cause
 * the awkward cases, such as spawning, destroying or deactivating from inside a hook.
 */
#include "CoreFixture.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

// One log for all recorders, so it also shows the order of calls between different objects.
std::vector<std::string> g_Calls;

// Records every lifecycle call as "<object name>.<hook>".
struct Recorder : MonoBehaviour
{
    void Say(const char* hook) { g_Calls.push_back(gameObject()->name() + "." + hook); }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void LateUpdate() override { Say("LateUpdate"); }
    void FixedUpdate() override { Say("FixedUpdate"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Say(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { Say(focused ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Say("Quit"); }
};

std::vector<std::string> Take()
{
    std::vector<std::string> out;
    // The swap leaves g_Calls empty, which starts the next table.
    out.swap(g_Calls);
    return out;
}

using Calls = std::vector<std::string>;

class Lifecycle : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // The log is a global and outlives a test, so calls left by an earlier one are dropped
        // here.
        g_Calls.clear();
        Time::SetFixedDeltaTime(100.0f); // keep FixedUpdate out of tables that are not about it
    }
    // A quarter second is exact in binary floating point, so the summed frame times 0.25, 0.5 and
    // 0.75 carry no rounding error.
    void Step() { Player::Step(0.25f); }
};

} // namespace

TEST_F(Lifecycle, ActivationTable)
{
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable"})) << "added to an active object: at once";
    Step();
    EXPECT_EQ(Take(), (Calls{"A.Start", "A.Update", "A.LateUpdate"}));
    Step();
    EXPECT_EQ(Take(), (Calls{"A.Update", "A.LateUpdate"}));

    a->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"A.OnDisable"}));
    Step();
    EXPECT_EQ(Take(), Calls{});
    a->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"A.OnEnable"})) << "Awake runs once";
    Step();
    EXPECT_EQ(Take(), (Calls{"A.Update", "A.LateUpdate"})) << "Start runs once";

    Recorder* r = a->GetComponent<Recorder>();
    r->SetEnabled(false);
    // Setting the flag to the value it already has calls no hook, so the log holds one OnDisable,
    // not two.
    r->SetEnabled(false);
    EXPECT_EQ(Take(), (Calls{"A.OnDisable"}));
    Step();
    EXPECT_EQ(Take(), Calls{});
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Calls{"A.OnEnable"}));
}

TEST_F(Lifecycle, AwakeNeverUnderAnInactiveParent)
{
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent->transform());
    child->AddComponent<Recorder>();
    // Under an inactive parent this toggle changes only the child's own flag. The child stays
    // inactive in the hierarchy, so not even Awake may run.
    child->SetActive(false);
    child->SetActive(true);
    Step();
    EXPECT_EQ(Take(), Calls{});

    // The flag is cleared before the behaviour has ever been active. Activating P then still gives
    // it Awake, but neither OnEnable nor Start.
    parent->AddComponent<Recorder>()->SetEnabled(false);
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"P.Awake", "C.Awake", "C.OnEnable"})) << "a disabled behaviour is awoken, not enabled";
    Step();
    EXPECT_EQ(Take(), (Calls{"C.Start", "C.Update", "C.LateUpdate"}));
    parent->GetComponent<Recorder>()->SetEnabled(true);
    Step();
    // P starts ahead of the updates of this same frame. In the update lists it comes after C,
    // because C was enabled first, although P is the parent.
    EXPECT_EQ(Take(), (Calls{"P.OnEnable", "P.Start", "C.Update", "P.Update", "C.LateUpdate", "P.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledBeforeStartDefersStart)
{
    Recorder* r = GameObject::Create("A")->AddComponent<Recorder>();
    r->SetEnabled(false);
    Step();
    // Drops Awake, OnEnable and OnDisable. The step above ran while the behaviour was disabled, so
    // its Start is still owed.
    Take();
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Calls{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame)
{
    struct Spawner : MonoBehaviour
    {
        bool done = false;
        void Update() override
        {
            if (done)
                return;
            done = true;
            // Awake and OnEnable run inside AddComponent and are logged before the end marker
            // below. Start waits for the next frame and holds back LateUpdate with it.
            GameObject::Create("New")->AddComponent<Recorder>();
            g_Calls.push_back("Spawner.Update.end");
        }
    };
    GameObject::Create("S")->AddComponent<Spawner>();
    Step();
    EXPECT_EQ(Take(), (Calls{"New.Awake", "New.OnEnable", "Spawner.Update.end"}))
        << "no Update or LateUpdate before Start";
    Step();
    EXPECT_EQ(Take(), (Calls{"New.Start", "New.Update", "New.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredAndTakesChildren)
{
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    // The raw child pointer dangles after the destruction, while a Ref can still be asked whether
    // its object lives.
    Ref<GameObject> childRef = child;
    Step();
    Take();

    struct Killer : MonoBehaviour
    {
        Ref<GameObject> target;
        void Update() override
        {
            // The Ref tests false once its target is gone, so a later frame would not pass on a
            // dead object.
            if (target)
                Object::Destroy(target.Get());
        }
    };
    GameObject::Create("K")->AddComponent<Killer>()->target = parent;
    Step();
    // Destroy is called in Update, yet both objects still get LateUpdate. Then the whole subtree
    // is disabled, parent first, before the first OnDestroy.
    EXPECT_EQ(Take(), (Calls{"P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "P.OnDisable", "C.OnDisable",
                             "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_EQ(GameObject::Find("P"), nullptr);
}

TEST_F(Lifecycle, DestroyWithDelayUsesGameTime)
{
    Ref<GameObject> go = GameObject::Create("A");
    // The delay of 0.6 falls between the second frame at 0.5 and the third at 0.75, so the object
    // must survive two steps and be gone after the third.
    Object::Destroy(go, 0.6f);
    Step(); // t = 0.25
    Step(); // t = 0.5
    EXPECT_TRUE(go);
    Step(); // t = 0.75
    EXPECT_FALSE(go);
}

TEST_F(Lifecycle, NeverAwokenObjectGetsNoOnDestroy)
{
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Object::DestroyImmediate(go);
    // OnDestroy is paired with Awake: a behaviour that never woke gets neither OnDisable nor
    // OnDestroy.
    EXPECT_EQ(Take(), Calls{});
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject)
{
    GameObject* go = GameObject::Create("A");
    Recorder* r = go->AddComponent<Recorder>();
    Take();
    Object::Destroy(r);
    // Until the end of the frame the component can still be found, and it even gets its first
    // Start and Update in the step below.
    EXPECT_EQ(go->GetComponent<Recorder>(), r);
    Step();
    EXPECT_EQ(Take(), (Calls{"A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(MonoBehaviour::updateListCount(), 0);
    Debug::Capture capture;
    // A transform cannot be destroyed on its own: the call logs one error and the object lives on.
    Object::DestroyImmediate(go->transform());
    EXPECT_EQ(capture.Count(LogType::Error), 1);
    EXPECT_TRUE(go->IsAlive());
}

TEST_F(Lifecycle, FrameRunsPhasesInOrder)
{
    // The fixed step equals the frame step, so exactly one FixedUpdate falls due in each frame.
    Time::SetFixedDeltaTime(0.25f);
    GameObject::Create("A")->AddComponent<Recorder>();
    const char* names[] = {"EarlyUpdate", "Routines", "Tasks", "Tweens", "UI", "EndOfFrame"};
    std::vector<int> ids;
    // Handlers are added from the last phase to the first, so the logged order must come from the
    // phase and not from the order of adding. The cast needs the names above to be in the order of
    // the enum values 0 to 5.
    for (int phase = 5; phase >= 0; --phase)
        ids.push_back(Player::AddPhaseHandler(
            static_cast<FramePhase>(phase),
            [name = names[phase]] {
                // The appended 1 or 0 tells whether the phase saw the key go down. The key fed
                // before the step must read 1 from EarlyUpdate through to EndOfFrame.
                g_Calls.push_back(std::string(name) + "(" + std::to_string(Input::GetKeyDown(KeyCode::Escape)) + ")");
            }));
    Step();
    Take();
    Player::PostPause(true);
    Player::PostFocus(false);
    Input::FeedKey(KeyCode::Escape, true);
    Step();
    // Pause and focus come before the fixed step, and the routine, task and tween phases lie
    // between Update and LateUpdate.
    EXPECT_EQ(Take(), (Calls{"A.Pause(true)", "A.Focus(false)", "A.FixedUpdate", "EarlyUpdate(1)", "A.Update",
                             "Routines(1)", "Tasks(1)", "Tweens(1)", "A.LateUpdate", "UI(1)", "EndOfFrame(1)"}));
    for (int id : ids)
        Player::RemovePhaseHandler(id);
    Step();
    EXPECT_EQ(Take(), (Calls{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, FixedUpdateRunsAsManyStepsAsDue)
{
    Time::SetFixedDeltaTime(0.02f);
    GameObject::Create("A")->AddComponent<Recorder>();
    Player::Step(0.05f); // Start this frame: fixed steps of this frame precede it
    Take();
    Player::Step(0.05f); // time 0.10: fixed steps at 0.06, 0.08, 0.10
    auto calls = Take();
    // The first frame used up the steps at 0.02 and 0.04 and left 0.01 over, which is why 0.05
    // more gives three steps here and not two.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.FixedUpdate"), 3);
    // At scale 0 game time stands still, so no fixed step falls due however long the frame is.
    Time::SetTimeScale(0.0f);
    Player::Step(0.05f);
    calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.FixedUpdate"), 0);
}

TEST_F(Lifecycle, QuitRunsOnApplicationQuitOnce)
{
    GameObject::Create("A")->AddComponent<Recorder>();
    Step();
    Take();
    Application::Quit();
    Application::Quit();
    // Quit is only a request until the next step delivers it. Both requests merge into one
    // OnApplicationQuit, and that frame still runs its updates.
    EXPECT_FALSE(Application::isQuitting());
    Step();
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_EQ(Take(), (Calls{"A.Quit", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, SceneLoadKeepsOnlyDontDestroyOnLoad)
{
    GameObject* keep = GameObject::Create("Keep");
    keep->AddComponent<Recorder>();
    GameObject::Create("Drop")->AddComponent<Recorder>();
    Object::DontDestroyOnLoad(keep);
    std::string loaded;
    SceneManager::AddSceneLoaded([&](Scene& scene)
                                 { loaded = scene.name() + ":" + std::to_string(scene.rootCount()); });
    SceneManager::RegisterScene("Game", [] { GameObject::Create("Built")->AddComponent<Recorder>(); });
    // The load is only noted here. It happens at the end of the next step, after LateUpdate, and
    // the builder runs once the old scene's objects are destroyed.
    SceneManager::LoadScene("Game");
    Take();
    Step();
    EXPECT_EQ(Take(), (Calls{"Keep.Start", "Drop.Start", "Keep.Update", "Drop.Update", "Keep.LateUpdate",
                             "Drop.LateUpdate", "Drop.OnDisable", "Drop.OnDestroy", "Built.Awake", "Built.OnEnable"}));
    // Built is the one root counted: Drop is gone, and Keep survives without being a root of the
    // new scene.
    EXPECT_EQ(loaded, "Game:1");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
    EXPECT_NE(GameObject::Find("Keep"), nullptr);
    EXPECT_EQ(GameObject::Find("Drop"), nullptr);

    Debug::Capture capture;
    // An unregistered name fails at once, with one error and no load left pending.
    SceneManager::LoadScene("Missing");
    EXPECT_EQ(capture.Count(LogType::Error), 1);
    EXPECT_FALSE(SceneManager::isLoadPending());
}

TEST_F(Lifecycle, ReparentingChangesActivation)
{
    GameObject* inactive = GameObject::Create("I");
    inactive->SetActive(false);
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    Take();
    go->transform()->SetParent(inactive->transform());
    // Moving under an inactive parent disables the behaviour although the object's own flag stays
    // set. Moving back to the root enables it again without a second Awake.
    EXPECT_EQ(Take(), (Calls{"A.OnDisable"}));
    EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_TRUE(go->activeSelf());
    go->transform()->SetParent(nullptr);
    EXPECT_EQ(Take(), (Calls{"A.OnEnable"}));
}

TEST_F(Lifecycle, CallbacksThatDestroyOrDeactivateThemselves)
{
    struct SelfDestroyInAwake : MonoBehaviour
    {
        // The object dies while AddComponent is still running, so AddComponent has to return null
        // instead of the dead component.
        void Awake() override { Object::DestroyImmediate(gameObject()); }
    };
    struct DeactivateInOnEnable : MonoBehaviour
    {
        void OnEnable() override { gameObject()->SetActive(false); }
    };
    Ref<GameObject> a = GameObject::Create("A");
    EXPECT_EQ(a->AddComponent<SelfDestroyInAwake>(), nullptr);
    EXPECT_FALSE(a);

    GameObject* b = GameObject::Create("B");
    GameObject* child = GameObject::Create("C", b->transform());
    child->AddComponent<Recorder>();
    // B is switched off first so that its new component does not wake or enable until
    // SetActive(true) below.
    b->SetActive(false);
    b->AddComponent<DeactivateInOnEnable>();
    Take();
    // B's own component is enabled before the children are reached and switches B off again. The
    // activation must notice this and not go on to C.
    b->SetActive(true);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(Take(), Calls{}) << "the child never became active";
    // One more frame runs over the state that the nested change left behind.
    Step();
}
