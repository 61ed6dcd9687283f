/*
 * Checks material values and flow, then camera choice, projection and the global render lists. The
 * camera test reads state shared by the whole process, the screen size and the lists, so it sets
 * the size first and lets its world die before the final checks.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

namespace tw {

TEST(MaterialTest, FloatsDefaultsAndFlowThatStops) {
    Material water("Water");
    EXPECT_FLOAT_EQ(water.GetFloat(MaterialProperties::FlowSpeed, 7.0f), 7.0f);
    // The fallback passed to GetFloat is only returned, never stored.
    EXPECT_FALSE(water.HasFloat(MaterialProperties::FlowSpeed));
    water.SetFloat(MaterialProperties::FlowSpeed, 0.5f);
    water.SetFloat(MaterialProperties::FlowSpeed, 0.25f);
    EXPECT_FLOAT_EQ(water.GetFloat(MaterialProperties::FlowSpeed), 0.25f);

    water.AdvanceFlow(1, 1.0f);
    water.AdvanceFlow(1, 1.0f); // a second renderer sharing the material in the same frame
    // The first argument identifies the frame, and a repeated one adds nothing: 0.25 × 1 s is
    // counted once, not twice to 0.5.
    EXPECT_FLOAT_EQ(water.flowOffset(), 0.25f);
    water.SetFloat(MaterialProperties::FlowSpeed, 0.0f); // the crash: the surface stops where it is
    // A new frame number gets past that guard, so it is the zero speed alone that keeps the
    // offset, which must not jump back to 0.
    water.AdvanceFlow(2, 1.0f);
    EXPECT_FLOAT_EQ(water.flowOffset(), 0.25f);

    auto copy = water.Clone();
    copy->SetFloat(MaterialProperties::FlowSpeed, 3.0f);
    EXPECT_FLOAT_EQ(water.GetFloat(MaterialProperties::FlowSpeed), 0.0f);
    EXPECT_TRUE(Shader::Exists("Mobile/Diffuse"));
    EXPECT_FALSE(Shader::Exists("Legacy/Bumped"));
}

TEST(CameraTest, MainCameraProjectionAndRenderLists) {
    Screen::SetSize(540, 960);
    {
        // This inner scope destroys the world before the lists are checked below.
        World world;
        GameObject& a = world.CreateObject("A");
        a.AddComponent<Camera>();
        GameObject& b = world.CreateObject("B");
        b.SetTag("MainCamera");
        Camera& cam = b.AddComponent<Camera>();
        // The tag wins over creation order; with the tagged camera inactive, the untagged one
        // takes its place.
        EXPECT_EQ(Camera::main(), &cam);
        b.SetActive(false);
        EXPECT_EQ(Camera::main(), a.GetComponent<Camera>());
        b.SetActive(true);

        b.transform().SetPosition({0, 0, -10});
        glm::vec3 centre = cam.WorldToScreenPoint({0, 0, 0});
        // The world origin lies straight ahead, so it lands in the middle of 540 × 960, and z is
        // its distance from the camera, 10.
        EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
        EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
        EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
        glm::vec3 up = cam.WorldToScreenPoint({0, 1, 0});
        EXPECT_GT(up.y, centre.y) << "screen y grows upwards, as touches do";

        auto& r = world.CreateObject("Rock").AddComponent<MeshRenderer>();
        // A count of exactly one relies on no renderer being left over from elsewhere.
        EXPECT_EQ(RenderList<MeshRenderer>::All().size(), 1u);
        r.SetEnabled(false);
        EXPECT_TRUE(RenderList<MeshRenderer>::All().empty());
        r.SetEnabled(true);
        world.CreateObject("Sun").AddComponent<Light>();
    }
    // A world's end takes its components off the lists.
    EXPECT_TRUE(RenderList<MeshRenderer>::All().empty());
    EXPECT_TRUE(RenderList<Camera>::All().empty());
    EXPECT_TRUE(RenderList<Light>::All().empty());
}

} // namespace tw
