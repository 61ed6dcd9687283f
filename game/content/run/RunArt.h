#pragma once
// RunArt: the run's shared meshes and materials, built once per process on first use (meshes and
// these materials never change afterwards). The water and lava materials are made fresh for each
// scene because the scroller changes their flow.
#include <glm/glm.hpp>
#include <memory>

namespace tw {

class GameObject;
class Material;
class Mesh;
class MeshBuilder;
class MeshRenderer;

namespace runart {

// The water's waves: their height as the surface materials set it (the crests reach 1.5 times
// it above y = 0), and the band above the crests over which effects fade into the surface.
inline constexpr float kWaveHeight = 0.08f;
inline constexpr float kSurfaceFade = 0.35f;
// How far the surface reaches in under each bank, and how far the land goes on behind a bank
// (past the far edge of the view in a wide window).
inline constexpr float kWaterUnderBank = 3.0f;
inline constexpr float kLandBeyondBank = 220.0f;


const std::shared_ptr<Material>& Solid();   // lit, vertex colours
const std::shared_ptr<Material>& Glowing(); // lit with some emission: pickups
const std::shared_ptr<Material>& Bubble();  // the shield: transparent cyan
std::shared_ptr<Material> NewWater();
std::shared_ptr<Material> NewLava();

const std::shared_ptr<Mesh>& CoinMesh();
const std::shared_ptr<Mesh>& GemMesh();
const std::shared_ptr<Mesh>& ShieldPickupMesh();
const std::shared_ptr<Mesh>& GasCanMesh();
const std::shared_ptr<Mesh>& MagnetMesh();
const std::shared_ptr<Mesh>& CrocodileMesh(); // faces +x
const std::shared_ptr<Mesh>& BubbleMesh();    // radius 1
const std::shared_ptr<Mesh>& WaterMesh();
const std::shared_ptr<Mesh>& BankMesh(bool left, int variant); // variants 0..2

// Parts that pieces combine into one model per piece.
void AddRock(MeshBuilder& b, glm::vec3 at, float radius, unsigned seed);
void AddLog(MeshBuilder& b, float x0, float x1, float z);
void AddBuoy(MeshBuilder& b, glm::vec3 at, glm::vec4 colour);
void AddBarrier(MeshBuilder& b, float x0, float x1, float z);

MeshRenderer& AddRenderer(GameObject& go, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material);

} // namespace runart
} // namespace tw
