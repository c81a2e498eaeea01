/*
 * Owns the game objects, keeps flat lists of plain pointers to their components, and drives those
 * through awake, onEnable, start, the updates and onDestroy. registerComponent enters a component;
 * activate wakes and enables it, at once or when the construction batch closes, and queues its
 * start for runStarts. A destroy call only marks and queues, and flushDestroyed later runs the
 * hooks, clears the pointers and frees the memory. Objects and components know their slot through
 * sceneIndex_, so a slot is first set to null and the lists are compacted and renumbered
 * afterwards.
 */
#include "engine/Scene.hpp"

#include <algorithm>
#include <functional>

#include "engine/Engine.hpp"

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

// Destruction runs in the body, while the scene's members still exist, because the hooks and the
// bookkeeping use them.
Scene::~Scene() {
    destroyAllNow();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    object.sceneIndex_ = objects_.size() - 1;
    if (parent) object.transform().setParent(&parent->transform(), false);
    // A child of a tree on its way out goes with it.
    if (parent && parent->destroyMarked_) object.destroyMarked_ = true;
    if (constructing()) pendingWake_.push_back(&object);
    return object;
}

GameObject& Scene::instantiate(const Prefab& prefab, Vec2 position, float rotation, GameObject* parent,
                               const std::function<void(GameObject&)>& configure) {
    // The open batch holds back awake until parent, position, rotation and the configured fields
    // are set.
    beginConstruction();
    GameObject& object = prefab.build(*this);
    if (parent) object.transform().setParent(&parent->transform(), false);
    object.transform().setPosition(position);
    object.transform().setRotation(rotation);
    if (configure) configure(object);
    endConstruction();
    return object;
}

void Scene::endConstruction() {
    // Only the outermost call wakes objects: an instantiate inside a scene build takes the depth
    // from 2 to 1 and leaves the waking to the build. A call without an open batch does nothing.
    if (constructionDepth_ == 0 || --constructionDepth_ > 0) return;
    // Hooks run now may create objects of their own; those are woken at once (depth is 0).
    std::vector<GameObject*> batch;
    batch.swap(pendingWake_);
    for (GameObject* object : batch) {
        if (object->destroyMarked_ || !object->activeInHierarchy()) continue;
        // Counted by index, with the size read anew each turn, because an awake may add components
        // to this same object.
        for (size_t i = 0; i < object->components_.size(); ++i) {
            Component& c = *object->components_[i];
            if (!c.awoken_ && !c.destroyMarked_) activate(c);
        }
    }
}

void Scene::registerComponent(Component& c) {
    // The index is taken before the push, so it equals the slot the component is about to fill.
    c.sceneIndex_ = components_.size();
    components_.push_back(&c);
    // A component added to an object on its way out goes with it, woken or not.
    if (c.gameObject().destroyMarked_) c.destroyMarked_ = true;
    if (constructing()) {
        // Comparing with the last entry avoids repeats when several components join one object in
        // a row. Adding to A, B and A again still lists A twice, but its second visit finds the
        // components already awoken.
        if (pendingWake_.empty() || pendingWake_.back() != &c.gameObject())
            pendingWake_.push_back(&c.gameObject());
        return;
    }
    if (c.gameObject().activeInHierarchy()) activate(c);
}

void Scene::activate(Component& c) {
    if (constructing() && !c.awoken_) return;  // woken when the batch closes
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
        // awake may have destroyed the component or deactivated its object, and then onEnable must
        // not follow.
        if (c.destroyMarked_ || !c.gameObject().activeInHierarchy()) return;
    }
    // A disabled component has been awoken all the same; onEnable and start wait until it is
    // enabled.
    if (!c.enabled_) return;
    c.onEnable();
    queueStart(c);
}

// A component that was never awoken gets no onDisable. Disabling a component whose object stays
// active leaves its routines running.
void Scene::deactivate(Component& c) {
    if (!c.awoken_) return;
    if (c.enabled_) c.onDisable();
    // Routines belong to an active object; deactivating it stops them.
    if (!c.gameObject().activeInHierarchy()) c.stopAllRoutines();
}

void Scene::queueStart(Component& c) {
    // The two flags make start run at most once and keep a component from being queued twice,
    // however often it is switched off and on.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
}

void Scene::trackRoutines(Component& c) {
    if (c.inRoutineList_) return;
    c.inRoutineList_ = true;
    routineOwners_.push_back(&c);
}

void Scene::runStarts() {
    // Starts may enable further components; they are started in the same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        // Cleared before the checks, so a component skipped here because it is inactive can be
        // queued again by its next activation.
        c->startQueued_ = false;
        if (c->started_ || c->destroyMarked_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
    pendingStarts_.clear();
}

void Scene::runUpdates() {
    const size_t n = components_.size();  // components created during updates wait for next frame
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && !c->destroyMarked_ && c->isActiveAndEnabled()) c->update();
    }
}

void Scene::runLateUpdates() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && !c->destroyMarked_ && c->isActiveAndEnabled()) c->lateUpdate();
    }
}

void Scene::runRoutines(bool endOfFrame) {
    // An owner added while this pass runs is first visited in the next one.
    const size_t n = routineOwners_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = routineOwners_[i];
        if (!c->destroyMarked_ && c->hasRoutines()) c->resumeDueRoutines(endOfFrame);
    }
    if (endOfFrame) return;
    // Forget owners whose routines have all finished.
    routineOwners_.erase(std::remove_if(routineOwners_.begin(), routineOwners_.end(),
                                        [](Component* c) {
                                            if (c->hasRoutines()) return false;
                                            c->inRoutineList_ = false;
                                            return true;
                                        }),
                         routineOwners_.end());
}

void Scene::destroy(GameObject& object) {
    if (object.destroyMarked_) return;
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroyMarked_ = true;
        for (auto& c : o.components_) c->destroyMarked_ = true;
        for (Transform* child : o.transform().children()) mark(child->gameObject());
    };
    mark(object);
    // Only the root is queued. Its descendants are marked, so destroying one of them later returns
    // early and nothing is freed twice.
    destroyQueue_.push_back(&object);
}

void Scene::destroy(Component& component) {
    if (component.destroyMarked_) return;
    component.destroyMarked_ = true;
    componentDestroyQueue_.push_back(&component);
}

void Scene::flushDestroyed() {
    // onDestroy hooks may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Swapping gives the hooks empty queues to add to, so the lists walked below do not change
        // under the loop.
        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        std::vector<Component*> loose;
        loose.swap(componentDestroyQueue_);

        // Drop every bookkeeping pointer to what dies before anything is freed.
        auto dying = [](Component* c) { return c->destroyMarked_; };
        pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), dying),
                             pendingStarts_.end());
        routineOwners_.erase(std::remove_if(routineOwners_.begin(), routineOwners_.end(), dying),
                             routineOwners_.end());

        for (Component* c : loose) {
            GameObject& owner = c->gameObject();
            if (owner.destroyMarked_) continue;  // goes with its object below
            if (c->awoken_) {
                if (c->isActiveAndEnabled()) c->onDisable();
                c->onDestroy();
            }
            // The slot is set to null rather than erased, because erasing would shift later
            // components away from their sceneIndex_. With slot 3 of 5 cleared, the component in
            // slot 4 still finds itself there until the compaction below moves it to 3.
            components_[c->sceneIndex_] = nullptr;
            auto& list = owner.components_;
            // Removing the owning pointer frees the component, so c must not be used after this.
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                       list.end());
            componentsDirty_ = true;
        }
        for (GameObject* o : objects) destroyObjectNow(*o);
    }
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
    compactObjects();
}

void Scene::compactObjects() {
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = i;
}

void Scene::destroyObjectNow(GameObject& root) {
    // Collect the tree first: hooks run on a stable list, children before their parents are freed.
    std::vector<GameObject*> tree;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        tree.push_back(&o);
        for (Transform* child : o.transform().children()) collect(child->gameObject());
    };
    collect(root);
    // All onDisable calls of the tree come before its first onDestroy, and both before anything is
    // freed, so a hook can still reach the other objects of the tree.
    for (GameObject* o : tree)
        for (auto& c : o->components_)
            if (c->awoken_ && c->isActiveAndEnabled()) c->onDisable();
    for (GameObject* o : tree)
        for (auto& c : o->components_)
            if (c->awoken_) c->onDestroy();
    // A parent queued later in the same batch collects its children afresh, so this root must have
    // left it before being freed.
    root.transform().setParent(nullptr, false);
    // Needs the components' own indices, so it has to come before the objects are freed.
    for (GameObject* o : tree)
        for (auto& c : o->components_) components_[c->sceneIndex_] = nullptr;
    componentsDirty_ = true;
    for (GameObject* o : tree) objects_[o->sceneIndex_].reset();
}

// Moves the owning pointers, not the objects, so existing pointers and Refs to a survivor stay
// valid. Objects already marked for destruction stay behind even if they would survive a load.
void Scene::handOverSurvivors(Scene& next) {
    std::vector<std::unique_ptr<GameObject>> kept;
    for (auto& owned : objects_) {
        if (!owned || owned->destroyMarked_ || !owned->survivesSceneLoads()) {
            kept.push_back(std::move(owned));
            continue;
        }
        owned->scene_ = &next;
        for (auto& c : owned->components_) {
            // The old slot is cleared first, since the next line overwrites the index that leads
            // to it.
            components_[c->sceneIndex_] = nullptr;
            c->sceneIndex_ = next.components_.size();
            next.components_.push_back(c.get());
            // Pending starts and running routines move along; without this a survivor with its
            // flag set would be refused by queueStart or trackRoutines and never be served.
            if (c->startQueued_) next.pendingStarts_.push_back(c.get());
            if (c->inRoutineList_) next.routineOwners_.push_back(c.get());
        }
        next.objects_.push_back(std::move(owned));
    }
    objects_.swap(kept);
    compactObjects();
    next.compactObjects();
    // Survivors can be told apart because scene_ was switched above.
    auto moved = [&next](Component* c) { return c->gameObject().scene_ == &next; };
    pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), moved),
                         pendingStarts_.end());
    routineOwners_.erase(std::remove_if(routineOwners_.begin(), routineOwners_.end(), moved),
                         routineOwners_.end());
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
}

// The first flush finishes what was already queued. Then only objects without a parent are
// destroyed, as marking and collecting reach their descendants.
void Scene::destroyAllNow() {
    flushDestroyed();
    for (auto& owned : objects_)
        if (owned && !owned->transform().parent()) destroy(*owned);
    flushDestroyed();
    objects_.clear();
    components_.clear();
}

namespace {
// For "Girl/colliders" the object must be named "colliders" and its parent "Girl". The path need
// not begin at a root, so the same object under a further parent matches too.
bool matchesPath(GameObject& object, std::string_view path) {
    // The last name is the object's own; each earlier name must be the next parent up.
    const Transform* t = &object.transform();
    while (true) {
        auto slash = path.rfind('/');
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!t || t->gameObject().name() != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        t = t->parent();
    }
}
}  // namespace

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o && !o->destroyMarked_ && o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && !o->destroyMarked_ && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

// With several matches, the first in the order of objects_ wins.
GameObject* Scene::find(std::string_view nameOrPath) const {
    for (auto& o : objects_)
        if (o && !o->destroyMarked_ && o->activeInHierarchy() && matchesPath(*o, nameOrPath)) return o.get();
    return nullptr;
}
