#pragma once
// The boats' low-poly models, shared by the run scene and the boat selection screen. A model is a
// "Model" object (bow along +z, waterline at y = 0) with its propellers as children that spin
// about their own forward axis.
//
//   BoatModel m = BuildBoatModel(2, &stand.transform());   // the catamaran on a showroom stand
//   for (GameObject* r : m.rotors) r->transform().Rotate({0, 0, 12});
#include <vector>

namespace tw {

class GameObject;
class Transform;

struct BoatModel {
    GameObject* root = nullptr;
    std::vector<GameObject*> rotors;
    float length = 0.0f; // along z
    float width = 0.0f;  // along x
};

int BoatModelCount();
// English and Chinese display names.
const char* BoatModelName(int index);
const char* BoatModelNameChinese(int index);
// Index outside 0..count-1 builds boat 0.
BoatModel BuildBoatModel(int index, Transform* parent);

// The shield bubble around a boat (inactive until shielded) and the magnet above it.
GameObject& BuildShieldGraphic(Transform* parent, float radius);
GameObject& BuildMagnetGraphic(Transform* parent);

} // namespace tw
