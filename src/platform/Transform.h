#pragma once
#include <string>
#include <vector>
#include "platform/Matrix4.h"
#include "platform/Vector3.h"

namespace Vexo {

class GameObject;

// Position, rotation (Euler degrees) and scale of a scene object relative to its parent.
// World values are derived from the parent chain; the world matrix is cached until something moves.
class Transform final {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Vector3 localEulerAngles() const { return localEuler_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p);
    void SetLocalEulerAngles(Vector3 degrees);
    void SetLocalScale(Vector3 s);

    Vector3 position() const { return localToWorldMatrix().MultiplyPoint({}); }
    void SetPosition(Vector3 world);
    // Sum of the Euler angles up the chain: exact for rotations about one axis, which is all the game uses.
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 worldDegrees);
    // World scale, ignoring rotation shear.
    Vector3 lossyScale() const;

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
    void Translate(Vector3 delta) { SetLocalPosition(localPosition_ + delta); }
    void Rotate(Vector3 degrees) { SetLocalEulerAngles(localEuler_ + degrees); }

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* Find(const std::string& childName) const;
    bool IsChildOf(const Transform& other) const;

private:
    friend class GameObject;
    friend class Engine;
    void AttachTo(Transform* newParent); // link change only; GameObject::SetParent keeps scenes in order
    void MarkDirty() const;

    GameObject& owner_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4 world_;
    mutable bool dirty_ = true;
};

} // namespace Vexo
