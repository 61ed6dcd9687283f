/*
 * Keeps each node's local position, rotation and scale, and derives its world matrix from the
 * parent chain on demand. Setters write a local value and call MarkDirty, which flags the node and
 * the subtree below it; the next localToWorldMatrix() call recomputes through the parents and
 * caches the result. World-space setters convert into the parent's space and then go through the
 * local setters. Parent and child links are plain pointers kept in step on both sides by
 * SetParent, DetachFromParent and the destructor.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace tw {
namespace {
const glm::mat4 kIdentity(1.0f);
} // namespace

// The rightmost factor acts first: roll about z, then pitch about x, then yaw about y. For example
// (0, 90, 0) turns +z into +x.
glm::quat EulerToQuat(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& qIn) {
    glm::quat q = glm::normalize(qIn);
    // Inverse of qy * qx * qz.
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Near a pitch of +-90 degrees yaw and roll turn about the same axis, so only their
        // combination can be recovered. Roll is set to 0 and yaw takes it all: (90, 30, 10) comes
        // back as (90, 20, 0), the same rotation.
        y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        z = 0.0f;
    }
    glm::vec3 e = glm::degrees(glm::vec3(x, y, z));
    // Negative angles are shifted up by a full turn, so -30 reads as 330.
    for (int i = 0; i < 3; ++i)
        if (e[i] < 0.0f) e[i] += 360.0f;
    return e;
}

// Unlinks both ways, so neither the parent's list nor a surviving child keeps a pointer to this
// node. The children become roots; they are not deleted.
Transform::~Transform() {
    DetachFromParent();
    for (Transform* c : children_) c->parent_ = nullptr;
}

// Leaves the cached matrix alone, so a caller that keeps the node has to mark it dirty afterwards,
// as SetParent does.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A node can't go under itself or one of its descendants: the loop in the links would make
    // every walk up the parents endless.
    if (parent && (parent == this || parent->IsChildOf(*this))) return;
    // The world pose is read only when it is to be kept (a fresh child's would be computed for nothing).
    glm::vec3 p{0.0f}, s{1.0f};
    glm::quat r{1.0f, 0.0f, 0.0f, 0.0f};
    if (worldPositionStays) {
        p = position();
        r = rotation();
        s = lossyScale();
    }
    // Read before the links change, so that OnParentChanged can compare the activity under the old
    // parent with that under the new one.
    bool wasActive = owner_->activeInHierarchy();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Divides out the parent's scale by magnitude and puts its sign back: a world scale of 2
        // under a parent of -4 gives -0.5. The floor of 1e-6 keeps the division finite.
        localScale_ = s / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps);
        localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * r : r;
        localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
        // The local fields were written directly, not through the setters, so offsetOnly_ has to
        // be refreshed here.
        NoteLocalAxes();
    }
    MarkDirty(true);
    owner_->OnParentChanged(wasActive);
}

size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return size_t(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index counts positions after this node has been taken out, and one past the end means last.
// In A, B, C, moving A to 1 gives B, A, C. Matrices don't depend on sibling order, so nothing is
// marked dirty.
void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::min(index, sib.size());
    sib.insert(sib.begin() + long(index), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(size_t(-1)); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Walks one path segment per pass and takes the first child with that name, without going back to
// try a later namesake. An empty path returns this node.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A node counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// A move stops at a dirty node (its descendants are dirty already); a change of axes goes all the
// way down, since every descendant's axes version must move.
void Transform::MarkDirty(bool axes) {
    // Counted even when the node is already dirty, so a reader comparing versions sees each change
    // made here.
    ++version_;
    if (axes)
        ++axesVersion_;
    else if (dirty_)
        return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty(axes);
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty(false);
}
void Transform::SetLocalRotation(const glm::quat& r) {
    localRotation_ = r;
    // Has to follow the new rotation: with a stale offsetOnly_ the next recompute would take the
    // offset path and drop the rotation.
    NoteLocalAxes();
    MarkDirty(true);
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    NoteLocalAxes();
    MarkDirty(true);
}
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(EulerToQuat(d)); }

// Asking the parent for its matrix cleans the parent first, so a clean node never sits below a
// dirty one. MarkDirty relies on this when it stops early.
const glm::mat4& Transform::RecomputeWorld() const {
    if (offsetOnly_) {
        // Only an offset (most children): the parent's axes carry over; the same sums as the product.
        const glm::mat4& p = parent_ ? parent_->localToWorldMatrix() : kIdentity;
        localToWorld_ = p;
        // Under a parent at (10, 0, 0) with scale 2, a local (1, 0, 0) lands at 2 + 10 = 12 on x.
        localToWorld_[3] = p[0] * localPosition_.x + p[1] * localPosition_.y + p[2] * localPosition_.z + p[3];
    } else {
        ComposeWorld();
    }
    dirty_ = false;
    return localToWorld_;
}

// T * R * S composed directly: the same values without two full matrix products.
void Transform::ComposeWorld() const {
    // Scaling the rotation's columns equals multiplying by the scale matrix on the right, so scale
    // acts before rotation.
    glm::mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1.0f);
    localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

// Multiplies the local rotations up the chain, each parent on the left, instead of reading the
// matrix, whose columns also carry scale.
glm::quat Transform::rotation() const {
    glm::quat r = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) r = t->localRotation_ * r;
    return r;
}

// A product per axis that ignores rotations. Under a rotated parent with uneven scale the matrix
// may hold shear that this vector can't express.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

void Transform::SetPosition(const glm::vec3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const glm::quat& r) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// Turns the direction only; neither scale nor position affects it, so its length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }

// In local mode the delta follows the node's own axes within the parent's space: after a yaw of 90
// degrees, a delta of (0, 0, 1) moves it by 1 along the parent's x.
void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    if (worldSpace)
        SetPosition(position() + delta);
    else
        SetLocalPosition(localPosition_ + localRotation_ * delta);
}

// A factor on the left turns about the world axes, one on the right about the node's own axes.
void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    glm::quat q = EulerToQuat(eulerDegrees);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // With the target at the node's own position there is no direction to normalize, so the
    // rotation stays as it was.
    if (glm::length(dir) < 1e-6f) return;
    glm::vec3 f = glm::normalize(dir);
    glm::vec3 upv = std::abs(glm::dot(f, glm::normalize(worldUp))) > 0.999f ? glm::vec3(0, 0, 1) : worldUp;
    glm::vec3 r = glm::normalize(glm::cross(upv, f));
    glm::vec3 u = glm::cross(f, r);
    // The columns are the images of +x, +y and +z, so forward() ends up pointing at the target.
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

} // namespace tw
