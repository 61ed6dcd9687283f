#pragma once
// Shared fixture for the physics tests: a world with the standard systems, object builders, and a
// probe component that records every OnTriggerEnter it receives as "receiver<other".
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/systems/StandardSystems.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace tw::test {

using Events = std::vector<std::string>;

class Probe : public Component {
public:
    Events* log = nullptr;
    std::function<void(Collider&)> onEnter; // test-local reaction, runs after the record

    void OnTriggerEnter(Collider& other) override {
        log->push_back(gameObject().name() + "<" + other.gameObject().name());
        if (onEnter) onEnter(other);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    World world;
    StandardSystems systems{world};
    Physics& physics = systems.physics;
    Events events;

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60.0);
    }
    Events Take() {
        Events e;
        e.swap(events);
        return e;
    }
    GameObject& Make(const std::string& name, glm::vec3 pos, Transform* parent = nullptr) {
        GameObject& go = world.CreateObject(name, parent);
        go.transform().SetPosition(pos);
        return go;
    }
    Probe& AddProbe(GameObject& go) {
        Probe& p = go.AddComponent<Probe>();
        p.log = &events;
        return p;
    }
    BoxCollider& Box(GameObject& go, glm::vec3 size = glm::vec3(1.0f), bool trigger = false) {
        BoxCollider& b = go.AddComponent<BoxCollider>();
        b.size = size;
        b.isTrigger = trigger;
        return b;
    }
    SphereCollider& Sphere(GameObject& go, float radius = 0.5f, bool trigger = false) {
        SphereCollider& s = go.AddComponent<SphereCollider>();
        s.radius = radius;
        s.isTrigger = trigger;
        return s;
    }
    // A kinematic body with a unit box collider and a probe.
    GameObject& Mover(const std::string& name, glm::vec3 pos, bool trigger = false) {
        GameObject& go = Make(name, pos);
        go.AddComponent<Rigidbody>();
        Box(go, glm::vec3(1.0f), trigger);
        AddProbe(go);
        return go;
    }
    // A static unit box trigger with a probe.
    GameObject& Pad(const std::string& name, glm::vec3 pos, bool trigger = true) {
        GameObject& go = Make(name, pos);
        Box(go, glm::vec3(1.0f), trigger);
        AddProbe(go);
        return go;
    }
};

} // namespace tw::test
