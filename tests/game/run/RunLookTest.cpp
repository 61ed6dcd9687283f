// What the run scene shows beyond the course itself: the surface stays between the banks (under
// them at its edges) and the land behind the banks reaches as far as the camera sees, so a wide
// window shows land, not water or lava, beyond the banks.
#include "RunFixture.h"

#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "game/content/run/CourseLayout.h"
#include "game/content/run/RunScene.h"
#include "game/ui/SceneNames.h"

namespace tw::test {
namespace {

class RunLookTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Resources::SetRoot(TW_ASSETS_DIR);
        RegisterRunContent();
        world->LoadScene(Scenes::Run);
        Frames(1);
    }
    const Mesh& MeshOf(const char* name) {
        GameObject* go = world->Find(name);
        EXPECT_NE(go, nullptr) << name;
        return *go->GetComponent<MeshRenderer>()->mesh;
    }
};

TEST_F(RunLookTest, TheSurfaceEndsUnderTheBanksAndTheLandGoesOnToTheEndOfTheView) {
    using namespace course;
    const Mesh& surface = MeshOf("Water");
    const float edge = std::max(-surface.boundsMin().x, surface.boundsMax().x);
    EXPECT_GT(edge, kRiverHalfWidth) << "the surface reaches in under the banks";
    EXPECT_LT(edge, kRiverHalfWidth + kBankWidth) << "and ends there, hidden by them";

    const Camera* cam = world->Find("Main Camera")->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    for (const char* bank : {"BankLeft", "BankRight"}) {
        const Mesh& land = MeshOf(bank);
        const bool left = std::string(bank) == "BankLeft";
        const float inner = left ? -land.boundsMax().x : land.boundsMin().x;
        const float outer = left ? -land.boundsMin().x : land.boundsMax().x;
        EXPECT_NEAR(inner, kRiverHalfWidth, 1.0f) << bank; // boulders lie at its foot
        EXPECT_GE(outer, cam->farClip) << bank << ": land as far as the camera draws";
    }
}

} // namespace
} // namespace tw::test
