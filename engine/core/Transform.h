#pragma once
// Transform: the position, rotation and scale of a game object relative to its parent, and the
// hierarchy. World-space values are cached and recomputed lazily after a change up the tree.
//
//   t.SetLocalPosition({0, 1, 2});
//   glm::vec3 p = t.position();          // world space
//   Transform* child = t.Find("Hull/Rotor");
#include "engine/core/SmallPool.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace tw {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Hierarchy. worldPositionStays keeps the world pose; false keeps the local values.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return children_[i]; }
    const PooledVector<Transform*>& children() const { return children_; }
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A child by name, or a path of names separated by '/'; inactive children included.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform& other) const;

    // Local values.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& r);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const; // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World values.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const; // degrees
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& r);
    void SetEulerAngles(const glm::vec3& degrees);
    // Inline when clean: colliders and children read their parents' matrices many times a frame.
    const glm::mat4& localToWorldMatrix() const { return dirty_ ? RecomputeWorld() : localToWorld_; }
    glm::mat4 worldToLocalMatrix() const;

    glm::vec3 forward() const; // +z
    glm::vec3 right() const;   // +x
    glm::vec3 up() const;      // +y
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    // Bumped whenever the world matrix may have changed (systems cache against it).
    uint64_t version() const { return version_; }
    // Bumped whenever the world matrix's rotation and scale columns may have changed (a rotation, a
    // scale or a new parent here or above); a move alone leaves it.
    uint32_t axesVersion() const { return axesVersion_; }
    // No local rotation or scale: the world matrix is the parent's with its last column moved by the
    // local position, p[0] * x + p[1] * y + p[2] * z + p[3] (a reader may build it from the parent's).
    bool offsetOnly() const { return offsetOnly_; }

private:
    const glm::mat4& RecomputeWorld() const;
    [[gnu::noinline]] void ComposeWorld() const; // keeps the common offset path lean
    void NoteLocalAxes() {
        offsetOnly_ = localRotation_ == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) && localScale_ == glm::vec3(1.0f);
    }
    void MarkDirty(bool axes);
    void DetachFromParent();

    // What a reader checks on every frame (the parent, versions, flags and local position) shares
    // the first cache line.
    GameObject* owner_;
    Transform* parent_ = nullptr;
    uint64_t version_ = 0;
    mutable bool dirty_ = true;
    bool offsetOnly_ = true; // no local rotation or scale: the world matrix is the parent's, moved
    glm::vec3 localPosition_{0.0f};
    uint32_t axesVersion_ = 0;
    glm::vec3 localScale_{1.0f}; // here, so that nothing is padded
    PooledVector<Transform*> children_;
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::mat4 localToWorld_{1.0f};
};

// Euler angles in degrees applied in Z, X, Y order (roll, pitch, yaw), as scene tools use.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

} // namespace tw
