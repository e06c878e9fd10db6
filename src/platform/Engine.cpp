/*
 * Runs the game loop and owns the scenes, services and component lifecycle. Step advances time,
 * input, starts, updates, routines and drawing in a fixed order, then carries out queued
 * destruction and scene loads. New components pass through Wake and RefreshEnabled, which call
 * Awake and OnEnable and queue Start for a later Step. Flags on each component record which hooks
 * have run, and weak Refs guard the lists that are walked while hooks may destroy things.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cassert>
#include "platform/AudioDevice.h"
#include "platform/Component.h"
#include "platform/Fonts.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Physics2D.h"
#include "platform/RecordingSystemServices.h"
#include "platform/RenderSystem.h"
#include "platform/SandboxStore.h"
#include "platform/Scene.h"

namespace Vexo {

Engine* Engine::current_ = nullptr;

Engine::Engine(Options options)
    : random_(options.seed),
      renderSystem_(std::make_unique<RenderSystem>()),
      clock_(std::make_unique<SystemClock>()),
      settings_(std::make_unique<MemorySettingsStore>()),
      physics_(std::make_unique<Physics2D>()),
      purchases_(std::make_unique<SandboxStore>()),
      system_(std::make_unique<RecordingSystemServices>()),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      activeScene_(std::make_unique<Scene>("Untitled", -1)) {
    assert(!current_ && "Only one Engine may exist at a time");
    current_ = this;
}

Engine::~Engine() {
    // Tear down as a scene change would, so every OnDestroy runs while the engine still exists.
    for (GameObject* root : activeScene_->GetRootGameObjects()) DestroyObjectNow(*root);
    // Persistent objects go after the active scene's, so the scene's OnDestroy hooks can still
    // reach them.
    for (GameObject* root : persistent_->GetRootGameObjects()) DestroyObjectNow(*root);
    routines_.StopEverything();
    activeScene_.reset();
    persistent_.reset();
    // Still the current engine, so what goes with it can free its uploads and handles.
    state_.Clear();
    current_ = nullptr;
}

Engine& Engine::Instance() {
    assert(current_ && "No Engine exists: create one before using game objects");
    return *current_;
}

bool Engine::HasInstance() { return current_ != nullptr; }

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    if (clock) clock_ = std::move(clock);
}
void Engine::SetSettings(std::unique_ptr<SettingsStore> store) {
    if (store) settings_ = std::move(store);
}
// Null is accepted here and turns drawing off. The generation rises on every call, null included,
// so a change of device can be noticed by comparing it.
void Engine::SetGraphics(std::unique_ptr<Graphics> graphics) {
    graphics_ = std::move(graphics);
    ++graphicsGeneration_;
    if (graphics_) {
        graphics_->SetLogicalSize(screen_.size);
        FitScreen(graphics_->OutputSize());
    }
}

void Engine::FitScreen(Vector2 window) {
    if (!(window.x > 0 && window.y > 0)) return; // a window being made or minimised keeps the screen
    const Vector2 design = Screen::DesignFor(window);
    if (design == screen_.size) return;
    // The new size is stored and passed to graphics before changed is raised, so listeners already
    // see the new layout.
    screen_.size = design;
    if (graphics_) graphics_->SetLogicalSize(design);
    screen_.changed.Raise();
}
void Engine::SetAudio(std::unique_ptr<AudioDevice> audio) { audio_ = std::move(audio); }
void Engine::SetPurchases(std::unique_ptr<PurchaseService> service) {
    // Null is ignored because Step calls purchases_ without a check; audio_ may be null and is
    // tested there.
    if (service) purchases_ = std::move(service);
}
void Engine::SetSystem(std::unique_ptr<SystemServices> services) {
    if (services) system_ = std::move(services);
}

Fonts& Engine::fonts() {
    if (!fonts_) fonts_ = std::make_unique<Fonts>();
    return *fonts_;
}

// ---------------------------------------------------------------- frame

void Engine::Step(float dt) {
    // While this is set, RequestSceneLoad postpones its load, so the scene is not torn down in the
    // middle of the update loops.
    inFrame_ = true;
    time_.deltaTime = dt;
    time_.time += static_cast<double>(dt);
    time_.frameCount += 1;

    // The screen is fitted before input is dispatched, so input handlers and updates work with
    // this frame's size.
    if (graphics_) FitScreen(graphics_->OutputSize());
    input_.Dispatch();
    RunPendingStarts();

    // The count is fixed before the loop, so components woken by an Update are not visited in it.
    // Indexing is used because Wake may grow live_ and move its storage; a component destroyed
    // meanwhile leaves a null slot.
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c && c->started_ && c->enableCalled_) c->Update();
    }
    routines_.ResumeTimed(time_.time, time_.frameCount);
    // Counted afresh, so it covers components woken since, but started_ holds those back until
    // their Start has run in a later Step.
    const size_t lateCount = live_.size();
    for (size_t i = 0; i < lateCount; ++i) {
        Component* c = live_[i];
        if (c && c->started_ && c->enableCalled_) c->LateUpdate();
    }
    if (audio_) audio_->Update(dt);
    purchases_->Update(dt);
    if (graphics_) renderSystem_->Draw(*graphics_);
    routines_.ResumeEndOfFrame(time_.time, time_.frameCount);
    // Destruction waits until here, so an object passed to Destroy during Update can still get
    // LateUpdate and be drawn in this frame.
    FlushDestroy();
    CompactLive();
    inFrame_ = false;
    ProcessSceneLoads();
}

void Engine::RunPendingStarts() {
    std::vector<Ref<Component>> pending;
    // The queue is swapped out first: a component enabled by some Start joins the fresh queue and
    // starts in the next Step.
    pending.swap(pendingStart_);
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || c->destroying_ || !c->enableCalled_) continue; // queued again when enabled
        // Set before the call, so a Start that disables and re-enables its own component does not
        // queue itself a second time.
        c->started_ = true;
        c->Start();
    }
}

// ---------------------------------------------------------------- lifecycle

Engine::BuildScope::BuildScope() { ++Engine::Instance().buildDepth_; }
Engine::BuildScope::~BuildScope() { Engine::Instance().EndBuild(); }

void Engine::EndBuild() {
    // Scopes nest, and only the outermost one wakes components. A prefab instantiated inside a
    // scene builder therefore waits until the whole scene is built.
    if (--buildDepth_ > 0) return;
    std::vector<Ref<Component>> pending;
    pending.swap(pendingAwake_);
    for (auto& ref : pending)
        if (Component* c = ref.Get()) Wake(*c);
}

void Engine::ComponentAdded(Component& component) {
    if (buildDepth_ > 0)
        pendingAwake_.push_back(Ref<Component>(component));
    else
        Wake(component);
}

// Brings a component to life once. On an inactive object it returns without marking anything, and
// ActiveChanged tries again when the object is activated.
void Engine::Wake(Component& c) {
    if (c.awakened_ || c.destroying_ || !c.gameObject().activeInHierarchy()) return;
    c.awakened_ = true;
    c.liveIndex_ = static_cast<int>(live_.size());
    live_.push_back(&c);
    renderSystem_->ComponentAwake(c);
    // Awake may destroy its own component at once, so c must not be touched afterwards unless the
    // Ref still finds it.
    Ref<Component> alive(c);
    c.Awake();
    if (alive) RefreshEnabled(c);
}

// Compares what the component should be with what its hooks were last told, and calls a hook only
// on a difference. The flag changes before the hook, so a nested call from inside OnEnable or
// OnDisable sees the new state and does not repeat it.
void Engine::RefreshEnabled(Component& c) {
    const bool want = c.awakened_ && !c.destroying_ && c.enabled_ && c.gameObject().activeInHierarchy();
    if (want && !c.enableCalled_) {
        c.enableCalled_ = true;
        // Start is queued once per component: later enables find started_ or startQueued_ set and
        // call OnEnable alone.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.push_back(Ref<Component>(c));
        }
        c.OnEnable();
    } else if (!want && c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
}

void Engine::EnabledChanged(Component& component) { RefreshEnabled(component); }

void Engine::ActiveChanged(GameObject& object) {
    const bool active = object.activeInHierarchy();
    // Components are gathered before any hook runs, because hooks may alter the hierarchy or
    // destroy components still to be visited.
    std::vector<Ref<Component>> comps;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) comps.emplace_back(*c);
        // A child switched off itself is skipped with its whole subtree, since a change above it
        // leaves it inactive either way.
        for (Transform* t : o->transform_.children())
            if (t->gameObject().activeSelf_) stack.push_back(&t->gameObject());
    }
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (!c) continue;
        if (active && !c->awakened_) {
            // During a build the Awake is deferred like that of a new component. Being queued
            // twice does no harm, as Wake returns once awakened_ is set.
            if (buildDepth_ > 0)
                pendingAwake_.push_back(ref);
            else
                Wake(*c);
        } else {
            RefreshEnabled(*c);
        }
        // Routines stop with their object's deactivation.
        if (!active) routines_.StopAll(*c);
    }
}

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateObject(const std::string& name, GameObject* parent) {
    // A child joins its parent's scene, which may be the persistent one; an object without a
    // parent joins the active scene.
    Scene& scene = parent ? parent->scene() : *activeScene_;
    GameObject& o = scene.NewObject(name);
    if (parent) o.transform_.AttachTo(&parent->transform_);
    return o;
}

GameObject& Engine::Instantiate(const Prefab& prefab, GameObject* parent, const Vector3* worldPosition) {
    // Declared first so that it ends last: Awake runs after the builder has set its fields and the
    // position is applied, unless an outer build is still open.
    BuildScope scope;
    GameObject& root = CreateObject(prefab.name, parent);
    if (parent) root.transform().SetLocalScale(Vector3::One());
    if (prefab.build) prefab.build(root);
    if (worldPosition) root.transform().SetPosition(*worldPosition);
    return root;
}

GameObject* Engine::FindObject(const std::string& name) {
    for (Scene* scene : {activeScene_.get(), persistent_.get()})
        for (const auto& o : scene->objects_)
            if (o->name() == name && !o->destroying_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

int Engine::liveComponentCount() const { return static_cast<int>(live_.size() - liveHoles_); }

void Engine::Destroy(GameObject& object, float delay) {
    if (object.destroying_) return;
    // A delayed target is not marked as destroying, so it carries on normally and can still be
    // destroyed earlier. With time 10 and delay 2.5 it falls due at 12.5.
    if (delay > 0) {
        delayed_.push_back({Ref<GameObject>(object), {}, time_.time + static_cast<double>(delay)});
        return;
    }
    object.destroying_ = true;
    destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Component& component, float delay) {
    if (component.destroying_) return;
    if (delay > 0) {
        delayed_.push_back({{}, Ref<Component>(component), time_.time + static_cast<double>(delay)});
        return;
    }
    component.destroying_ = true;
    destroyComponentQueue_.emplace_back(component);
}

void Engine::DestroyImmediate(GameObject& object) { DestroyObjectNow(object); }
void Engine::DestroyImmediate(Component& component) { DestroyComponentNow(component); }

void Engine::Unregister(Component& c) {
    renderSystem_->ComponentGone(c);
    // The slot is emptied rather than erased, so a Step loop under way keeps its indexes.
    // Components that never woke have index -1 and no slot.
    if (c.liveIndex_ >= 0 && static_cast<size_t>(c.liveIndex_) < live_.size() && live_[c.liveIndex_] == &c) {
        live_[c.liveIndex_] = nullptr;
        ++liveHoles_;
    }
    c.liveIndex_ = -1;
}

void Engine::CompactLive() {
    if (liveHoles_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < live_.size(); ++r)
        if (Component* c = live_[r]) {
            // Survivors move down in order and learn their new index, which Unregister relies on:
            // {A, null, B} becomes {A, B} with B at 1. This must not run during a loop over live_.
            c->liveIndex_ = static_cast<int>(w);
            live_[w++] = c;
        }
    live_.resize(w);
    liveHoles_ = 0;
}

// Destroys a whole subtree in passes: mark everything, call OnDisable, call OnDestroy, then free.
// Every object in the subtree thus still exists when the first hooks run, unless a hook destroys
// one itself.
void Engine::DestroyObjectNow(GameObject& root) {
    std::vector<Ref<GameObject>> subtree; // pre-order: parents before children
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.emplace_back(*o);
        o->destroying_ = true;
        for (auto& c : o->components_) c->destroying_ = true;
        const auto& kids = o->transform_.children();
        // Children are pushed in reverse so the first is popped first: with children A and B the
        // order is root, A, B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    for (auto& ref : subtree)
        if (GameObject* o = ref.Get())
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                if (c.enableCalled_) {
                    c.enableCalled_ = false;
                    c.OnDisable();
                }
            }
    for (auto& ref : subtree)
        if (GameObject* o = ref.Get())
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                // An OnDestroy may have destroyed this component already through a nested call;
                // the flag keeps its hook from running twice.
                if (c.destroyed_) continue;
                c.destroyed_ = true;
                routines_.StopAll(c);
                // A component that never ran Awake gets no OnDestroy either, but it is still
                // unregistered.
                if (c.awakened_) c.OnDestroy();
                Unregister(c);
            }
    // The root leaves its parent only after the hooks, which can still see the parent, and before
    // it is freed, so no surviving parent lists it.
    if (GameObject* r = subtree.front().Get()) r->transform_.AttachTo(nullptr);
    // Free children first: reverse pre-order.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        if (GameObject* o = it->Get()) {
            for (auto& c : o->components_)
                if (!c->destroyed_) { // added by an OnDestroy above
                    c->destroyed_ = true;
                    routines_.StopAll(*c);
                    Unregister(*c);
                }
            // Take hands over ownership, and the object is deleted when owned goes out of scope at
            // the end of this step.
            std::unique_ptr<GameObject> owned = o->scene_->Take(*o);
        }
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    c.destroying_ = true;
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    c.destroyed_ = true;
    routines_.StopAll(c);
    if (c.awakened_) c.OnDestroy();
    Unregister(c);
    auto& comps = c.gameObject_->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != comps.end()) {
        // The component is moved out before its slot is erased, so its destructor runs once the
        // list is consistent again. c is dangling after this block.
        std::unique_ptr<Component> owned = std::move(*it);
        comps.erase(it);
    }
}

void Engine::FlushDestroy() {
    for (auto& d : delayed_) {
        if (time_.time + 1e-6 < d.at) continue;
        // With delay 0, Destroy appends to the queues below and not to delayed_, so this loop's
        // list does not change under it.
        if (GameObject* o = d.object.Get()) Destroy(*o, 0);
        if (Component* c = d.component.Get()) Destroy(*c, 0);
        // Marks the entry as done for the erase below, which also drops entries whose target has
        // gone in the meantime.
        d.at = -1;
    }
    std::erase_if(delayed_, [](const Delayed& d) { return d.at < 0 || (!d.object && !d.component); });
    // OnDestroy may queue more; loop until quiet.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        std::vector<Ref<Component>> comps;
        // Swapping lets hooks add to the member queue while this batch is being worked through;
        // the outer loop then picks up the additions.
        comps.swap(destroyComponentQueue_);
        for (auto& ref : comps)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyQueue_);
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyObjectNow(*o);
    }
}

void Engine::MoveToScene(GameObject& root, Scene& scene) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Only ownership moves; the object keeps its address, so o can still be used to reach its
        // children.
        if (o->scene_ != &scene) scene.Put(o->scene_->Take(*o));
        for (Transform* t : o->transform_.children()) stack.push_back(&t->gameObject());
    }
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // Climbs to the topmost parent, because a tree is moved as a whole: keeping one child keeps
    // its ancestors and siblings too.
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    MoveToScene(*root, *persistent_);
}

// ---------------------------------------------------------------- scenes

void Engine::RequestSceneLoad(int buildIndex) {
    if (!sceneManager_.BuilderOf(buildIndex)) {
        Log::Error("Scene build index " + std::to_string(buildIndex) + " is not in the build list (" +
                   std::to_string(sceneManager_.sceneCountInBuildSettings()) + " scenes).");
        return;
    }
    // Several requests in one frame leave only the last, since each overwrites pendingLoad_.
    if (inFrame_)
        pendingLoad_ = buildIndex;
    else
        LoadSceneNow(buildIndex);
}

std::shared_ptr<AsyncOperation> Engine::RequestSceneLoadAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    if (!sceneManager_.BuilderOf(buildIndex)) {
        Log::Error("Scene build index " + std::to_string(buildIndex) + " is not in the build list.");
        // An unknown index yields an operation that is already done, so code waiting for
        // completion does not wait forever.
        op->done_ = true;
        return op;
    }
    asyncLoads_.push_back(op);
    return op;
}

void Engine::LoadSceneNow(int buildIndex) {
    const SceneManager::Builder* builder = sceneManager_.BuilderOf(buildIndex);
    if (!builder) return;
    for (GameObject* root : activeScene_->GetRootGameObjects()) DestroyObjectNow(*root);
    // Flushes destruction requested by the old scene's hooks, or still queued from before, ahead
    // of building the new scene. Persistent objects stay unless they were queued themselves.
    FlushDestroy();
    CompactLive();
    activeScene_ = std::make_unique<Scene>(sceneManager_.NameOf(buildIndex), buildIndex);
    // Keeps every Awake back until the builder has finished the whole scene.
    BuildScope scope;
    (*builder)(*activeScene_);
}

void Engine::ProcessSceneLoads() {
    // Loading itself is instant here; progress moves over a few frames so a loading bar can show it.
    for (auto& op : asyncLoads_) {
        if (op->done_) continue;
        // From 0 the steps are 0.3, 0.6 and 0.9, so loading happens on the third call at the
        // earliest. Progress then stays at 0.9 until activation is allowed and no plain load is
        // pending.
        op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
        if (op->progress_ >= 0.9f && op->allowSceneActivation && pendingLoad_ < 0) {
            LoadSceneNow(op->buildIndex_);
            op->progress_ = 1.0f;
            op->done_ = true;
        }
    }
    std::erase_if(asyncLoads_, [](const auto& op) { return op->done_; });
    if (pendingLoad_ >= 0) {
        const int index = pendingLoad_;
        pendingLoad_ = -1;
        LoadSceneNow(index);
    }
}

} // namespace Vexo
