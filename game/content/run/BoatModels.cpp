/*
 * Assembles the boats from simple shapes and builds the shield and magnet graphics. The table in
 * Designs drives the boats: a row holds the names, the size, the functions that make the hull and
 * rotor meshes, and the rotor mounts. BuildBoatModel reads a row, fetches the shared meshes from
 * the caches, which make them on first use, and puts the rotors in objects of their own so they
 * can spin apart from the hull. The bow points along +z and the rotors sit at the stern, at
 * negative z.
 */
#include "game/content/run/BoatModels.h"

#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "game/content/run/RunArt.h"
#include "game/content/run/RunPalette.h"

#include <cmath>
#include <memory>

namespace tw {
namespace {

// A rotor's place relative to the model's root, and one scale for all three axes.
struct RotorMount {
    glm::vec3 at;
    float scale;
};

// Hull and rotor are functions rather than meshes, so filling the table builds no geometry. The
// width covers the whole boat: the catamaran's 1.74 is two hull centres 1.24 apart plus one hull
// width of 0.5.
struct BoatDesign {
    const char* name;
    const char* nameChinese;
    float length, width;
    Mesh (*hull)();
    Mesh (*rotor)();
    std::vector<RotorMount> rotors;
};

// A three-bladed propeller facing -z (blades in the XY plane, spinning about z).
Mesh Propeller() {
    MeshBuilder prop;
    // The quarter turn about x lays the cylinder along z, the axis the blades spin around.
    prop.Add(MeshBuilder::Cylinder(0.07f, 0.14f, 6), {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, palette::Charcoal);
    for (int i = 0; i < 3; ++i) {
        float a = 120.0f * float(i);
        glm::vec3 dir{std::sin(glm::radians(a)), std::cos(glm::radians(a)), 0.0f};
        // The box is moved out along dir and turned by -a so that its long side follows dir. A
        // blade spans 0.03 to 0.31 from the axis, so its root is buried in the hub of radius 0.07.
        prop.Add(MeshBuilder::Box({0.1f, 0.28f, 0.03f}), dir * 0.17f, {0, 0, -a}, {1, 1, 1}, palette::Steel);
    }
    return prop.Build();
}

// Built like the propeller, with four wider blades that reach 0.55 from the axis. The 45 degree
// start sets them in an X rather than a cross.
Mesh Fan() {
    MeshBuilder b;
    b.Add(MeshBuilder::Cylinder(0.1f, 0.2f, 8), {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, palette::Charcoal);
    for (int i = 0; i < 4; ++i) {
        float a = 90.0f * float(i) + 45.0f;
        glm::vec3 dir{std::sin(glm::radians(a)), std::cos(glm::radians(a)), 0.0f};
        b.Add(MeshBuilder::Box({0.16f, 0.5f, 0.04f}), dir * 0.3f, {0, 0, -a}, {1, 1, 1}, palette::White);
    }
    return b.Build();
}

Mesh Sprinter() {
    MeshBuilder b;
    Mesh hull = MeshBuilder::Hull(3.2f, 1.3f, 0.55f);
    // The gradient is stored in the hull's own colours, so it has to be applied before the hull is
    // added, and Add is then called without a colour.
    MeshBuilder::VerticalGradient(hull, palette::White, palette::Red);
    b.Add(hull, {0, -0.3f, 0}, {}, {1, 1, 1});
    b.Add(MeshBuilder::Box({1.1f, 0.08f, 2.2f}), {0, 0.27f, -0.2f}, {}, {1, 1, 1}, palette::White);
    b.Add(MeshBuilder::Box({1.0f, 0.35f, 0.08f}), {0, 0.45f, 0.45f}, {-25, 0, 0}, {1, 1, 1}, palette::Glass);
    b.Add(MeshBuilder::Box({0.5f, 0.3f, 0.5f}), {0, 0.45f, -0.3f}, {}, {1, 1, 1}, palette::Charcoal);
    b.Add(MeshBuilder::Box({1.2f, 0.1f, 0.12f}), {0, 0.05f, 0.6f}, {}, {1, 1, 1}, palette::Yellow);
    // The two motors end at z -1.7. The rotor mounts in Designs use the same x of 0.32 either side
    // and z -1.72, just behind them, so motors and mounts must move together.
    b.Add(MeshBuilder::Box({0.3f, 0.45f, 0.3f}), {-0.32f, 0.1f, -1.55f}, {}, {1, 1, 1}, palette::Charcoal);
    b.Add(MeshBuilder::Box({0.3f, 0.45f, 0.3f}), {0.32f, 0.1f, -1.55f}, {}, {1, 1, 1}, palette::Charcoal);
    return b.Build();
}

Mesh Tugboat() {
    MeshBuilder b;
    Mesh hull = MeshBuilder::Hull(2.9f, 1.6f, 0.75f);
    MeshBuilder::VerticalGradient(hull, palette::Navy, palette::Yellow);
    b.Add(hull, {0, -0.35f, 0}, {}, {1, 1, 1});
    b.Add(MeshBuilder::Box({1.0f, 0.7f, 1.0f}), {0, 0.75f, -0.2f}, {}, {1, 1, 1}, palette::White);
    b.Add(MeshBuilder::Box({1.1f, 0.12f, 1.1f}), {0, 1.15f, -0.2f}, {}, {1, 1, 1}, palette::Red);
    // The cabin's front face is at z 0.3 and the pane reaches 0.34. Standing slightly proud keeps
    // the two surfaces from flickering in the same plane.
    b.Add(MeshBuilder::Box({0.9f, 0.25f, 0.06f}), {0, 0.85f, 0.31f}, {}, {1, 1, 1}, palette::Glass);
    b.Add(MeshBuilder::Cylinder(0.14f, 0.6f, 8), {0, 1.45f, -0.5f}, {}, {1, 1, 1}, palette::Charcoal);
    b.Add(MeshBuilder::Cylinder(0.16f, 0.1f, 8), {0, 1.75f, -0.5f}, {}, {1, 1, 1}, palette::Red);
    // Three short cylinders, turned to lie flat against the side at x 0.8, half the hull's width,
    // and spaced 0.6 apart at z 0.5, -0.1 and -0.7.
    for (int i = 0; i < 3; ++i)
        b.Add(MeshBuilder::Cylinder(0.12f, 0.1f, 8), {0.8f, 0.25f, 0.5f - 0.6f * float(i)}, {0, 0, 90}, {1, 1, 1},
              palette::Charcoal);
    return b.Build();
}

Mesh Catamaran() {
    MeshBuilder b;
    // The hull centres match the x of the catamaran's rotor mounts in Designs, so there is one
    // propeller behind each hull.
    for (float x : {-0.62f, 0.62f}) {
        Mesh hull = MeshBuilder::Hull(3.0f, 0.5f, 0.45f);
        MeshBuilder::VerticalGradient(hull, palette::Navy, palette::Blue);
        b.Add(hull, {x, -0.3f, 0}, {}, {1, 1, 1});
    }
    b.Add(MeshBuilder::Box({1.7f, 0.12f, 1.8f}), {0, 0.2f, -0.1f}, {}, {1, 1, 1}, palette::White);
    b.Add(MeshBuilder::Box({0.8f, 0.45f, 0.8f}), {0, 0.5f, -0.2f}, {}, {1, 1, 1}, palette::Cyan);
    b.Add(MeshBuilder::Box({0.7f, 0.25f, 0.05f}), {0, 0.55f, 0.21f}, {}, {1, 1, 1}, palette::Glass);
    b.Add(MeshBuilder::Cylinder(0.05f, 1.6f, 6), {0, 1.3f, 0.3f}, {}, {1, 1, 1}, palette::Steel);
    // The flag spans z -0.025 to 0.325, so its front edge meets the mast at 0.3.
    b.Add(MeshBuilder::Box({0.02f, 0.5f, 0.35f}), {0, 1.7f, 0.15f}, {}, {1, 1, 1}, palette::Orange);
    return b.Build();
}

Mesh Airboat() {
    MeshBuilder b;
    b.Add(MeshBuilder::Box({1.5f, 0.3f, 2.8f}), {0, -0.12f, 0}, {}, {1, 1, 1}, palette::Green);
    // The tilt lifts the front edge, turning the flat box into a raised bow.
    b.Add(MeshBuilder::Box({1.5f, 0.3f, 0.6f}), {0, -0.05f, 1.45f}, {-20, 0, 0}, {1, 1, 1}, palette::Green);
    b.Add(MeshBuilder::Box({1.55f, 0.1f, 2.9f}), {0, 0.06f, 0}, {}, {1, 1, 1}, palette::DarkGreen);
    b.Add(MeshBuilder::Box({0.5f, 0.5f, 0.45f}), {0, 0.4f, 0.2f}, {}, {1, 1, 1}, palette::Orange);
    b.Add(MeshBuilder::Box({0.5f, 0.6f, 0.12f}), {0, 0.65f, -0.02f}, {}, {1, 1, 1}, palette::Charcoal);
    // The fan's cage behind the seat.
    b.Add(MeshBuilder::Cylinder(0.06f, 1.2f, 6), {-0.6f, 0.75f, -1.15f}, {}, {1, 1, 1}, palette::Steel);
    b.Add(MeshBuilder::Cylinder(0.06f, 1.2f, 6), {0.6f, 0.75f, -1.15f}, {}, {1, 1, 1}, palette::Steel);
    b.Add(MeshBuilder::Box({1.3f, 0.06f, 0.06f}), {0, 1.4f, -1.15f}, {}, {1, 1, 1}, palette::Steel);
    b.Add(MeshBuilder::Box({0.5f, 0.3f, 0.3f}), {0, 0.95f, -0.85f}, {}, {1, 1, 1}, palette::Charcoal);
    return b.Build();
}

// The row order is the boat index that callers pass, so reordering rows changes which boat an
// index means. Row 0 is also the fallback for a bad index, so the table must not be empty.
const std::vector<BoatDesign>& Designs() {
    static const std::vector<BoatDesign> d{
        {"Sprinter",
         "飞艇",
         3.2f,
         1.3f,
         Sprinter,
         Propeller,
         {{{-0.32f, -0.2f, -1.72f}, 1.0f}, {{0.32f, -0.2f, -1.72f}, 1.0f}}},
        {"Tug", "拖船", 2.9f, 1.6f, Tugboat, Propeller, {{{0.0f, -0.25f, -1.5f}, 1.4f}}},
        {"Catamaran",
         "双体船",
         3.0f,
         1.74f,
         Catamaran,
         Propeller,
         {{{-0.62f, -0.25f, -1.55f}, 1.0f}, {{0.62f, -0.25f, -1.55f}, 1.0f}}},
        {"Airboat", "风扇船", 3.0f, 1.55f, Airboat, Fan, {{{0.0f, 0.75f, -1.2f}, 1.6f}}},
    };
    return d;
}

// The table's row for `index`; outside the table, boat 0.
size_t DesignIndex(int index) { return index >= 0 && size_t(index) < Designs().size() ? size_t(index) : 0; }

const BoatDesign& Design(int index) { return Designs()[DesignIndex(index)]; }

// One hull per row of the table, made on first use.
const std::shared_ptr<Mesh>& HullMesh(int index) {
    // Sized once from the table, which does not change after it is built, so the references handed
    // out stay valid.
    static std::vector<std::shared_ptr<Mesh>> cache(Designs().size());
    // The slot goes through the same DesignIndex as the row: an index of -1 or 99 shares boat 0's
    // hull and cannot reach outside the cache.
    std::shared_ptr<Mesh>& hull = cache[DesignIndex(index)];
    if (!hull) hull = std::make_shared<Mesh>(Design(index).hull());
    return hull;
}

const std::shared_ptr<Mesh>& RotorMesh(Mesh (*make)()) {
    static std::shared_ptr<Mesh> propeller, fan;
    // Anything other than Fan uses the propeller's slot. A third rotor function would need a slot
    // of its own, or it would share whichever mesh was made there first.
    std::shared_ptr<Mesh>& slot = make == Fan ? fan : propeller;
    if (!slot) slot = std::make_shared<Mesh>(make());
    return slot;
}

} // namespace

int BoatModelCount() { return int(Designs().size()); }
const char* BoatModelName(int index) { return Design(index).name; }
const char* BoatModelNameChinese(int index) { return Design(index).nameChinese; }

// An index outside the table gives a complete boat 0. Length and width are copied from the table,
// not measured from the mesh, so they must be kept in step with the hull functions. Rotors are
// listed in the order of their mounts and named Rotor0, Rotor1 and so on.
BoatModel BuildBoatModel(int index, Transform* parent) {
    const BoatDesign& d = Design(index);
    BoatModel m;
    m.root = &CreateGameObject("Model", parent);
    m.length = d.length;
    m.width = d.width;
    runart::AddRenderer(*m.root, HullMesh(index), runart::Solid());
    int n = 0;
    for (const RotorMount& mount : d.rotors) {
        GameObject& rotor = CreateGameObject("Rotor" + std::to_string(n++), &m.root->transform());
        rotor.transform().SetLocalPosition(mount.at);
        // The mesh is shared, so a boat's rotor size is set here on the object: the tug's 1.4
        // stretches the propeller's reach from 0.31 to about 0.43.
        rotor.transform().SetLocalScale(glm::vec3(mount.scale));
        runart::AddRenderer(rotor, RotorMesh(d.rotor), runart::Solid());
        m.rotors.push_back(&rotor);
    }
    return m;
}

// Stretches the bubble to suit a boat, lower than it is wide and longer from bow to stern: a
// radius of 2 gives a scale of 2, 1.5 and 2.4. It is returned hidden, so the caller has to
// activate it.
GameObject& BuildShieldGraphic(Transform* parent, float radius) {
    GameObject& shield = CreateGameObject("Shield", parent);
    shield.transform().SetLocalPosition({0, 0.3f, 0});
    shield.transform().SetLocalScale({radius, radius * 0.75f, radius * 1.2f});
    runart::AddRenderer(shield, runart::BubbleMesh(), runart::Bubble());
    shield.SetActive(false);
    return shield;
}

// Hangs the magnet 2.1 above the parent's origin and turns it upside down with a half turn about
// z. Like the shield, it comes back hidden.
GameObject& BuildMagnetGraphic(Transform* parent) {
    GameObject& magnet = CreateGameObject("Magnet", parent);
    magnet.transform().SetLocalPosition({0, 2.1f, 0});
    magnet.transform().SetLocalEulerAngles({0, 0, 180});
    runart::AddRenderer(magnet, runart::MagnetMesh(), runart::Glowing());
    magnet.SetActive(false);
    return magnet;
}

} // namespace tw
