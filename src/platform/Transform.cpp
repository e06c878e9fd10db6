/*
 * Keeps local values and parent/child links, and derives world values from them on demand. Setters
 * store a local value and mark the subtree dirty; localToWorldMatrix() rebuilds a dirty matrix
 * when next asked. World setters convert through the parent and end in the local ones, so
 * invalidation has a single path. Child order lives in the parent's list.
 */
#include "platform/Transform.h"

#include <algorithm>
#include "platform/GameObject.h"

namespace Vexo {

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    localEuler_ = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Vector3 Transform::eulerAngles() const {
    Vector3 sum = localEuler_;
    for (Transform* p = parent_; p; p = p->parent_) sum += p->localEuler_;
    return sum;
}

void Transform::SetEulerAngles(Vector3 worldDegrees) {
    // With the parent's angles summing to 30 on an axis, a world angle of 90 is stored as 60.
    SetLocalEulerAngles(parent_ ? worldDegrees - parent_->eulerAngles() : worldDegrees);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        const Matrix4 local = Matrix4::TRS(localPosition_, localEuler_, localScale_);
        // The recursion cleans the ancestors first, so a clean transform never hangs below a dirty
        // one; MarkDirty() relies on this to stop early.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

// A dirty transform's descendants are dirty too (they read it when they recompute), so stop there.
void Transform::MarkDirty() const {
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

// newParent may be null, which makes this a root. It must not be this transform or a descendant,
// or the walks up the parent chain would never end.
void Transform::AttachTo(Transform* newParent) {
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    dirty_ = false; // force the walk below even if already dirty
    MarkDirty();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// Order does not enter the matrices, so nothing is marked dirty.
void Transform::SetAsLastSibling() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_->children_.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_->children_.insert(parent_->children_.begin(), this);
}

// Searches direct children only; among equal names the first in sibling order wins.
Transform* Transform::Find(const std::string& childName) const {
    for (Transform* c : children_)
        if (c->owner_.name() == childName) return c;
    return nullptr;
}

// Starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

} // namespace Vexo
