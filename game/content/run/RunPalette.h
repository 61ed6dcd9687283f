/*
 * Holds the shared RGBA constants, channels from 0 to 1, that the particle presets and scene
 * cameras name, so a change here shows wherever a colour is used.
 */
#pragma once
// Colours of the run's low-poly art.
#include <glm/vec4.hpp>

namespace tw::palette {

// Alpha is 1 throughout; code that needs transparency sets its own, as particles::Burst does when
// it fades a colour to alpha 0.
constexpr glm::vec4 White{0.96f, 0.96f, 0.94f, 1.0f};
constexpr glm::vec4 Red{0.89f, 0.22f, 0.2f, 1.0f};
constexpr glm::vec4 DarkRed{0.6f, 0.12f, 0.12f, 1.0f};
constexpr glm::vec4 Orange{0.98f, 0.55f, 0.15f, 1.0f};
constexpr glm::vec4 Yellow{0.98f, 0.8f, 0.2f, 1.0f};
constexpr glm::vec4 Gold{1.0f, 0.78f, 0.16f, 1.0f};
constexpr glm::vec4 Green{0.36f, 0.72f, 0.3f, 1.0f};
constexpr glm::vec4 DarkGreen{0.2f, 0.5f, 0.24f, 1.0f};
constexpr glm::vec4 Grass{0.47f, 0.78f, 0.34f, 1.0f};
constexpr glm::vec4 Earth{0.55f, 0.4f, 0.26f, 1.0f};
constexpr glm::vec4 Sand{0.9f, 0.82f, 0.58f, 1.0f};
constexpr glm::vec4 Wood{0.62f, 0.42f, 0.24f, 1.0f};
constexpr glm::vec4 DarkWood{0.42f, 0.27f, 0.15f, 1.0f};
constexpr glm::vec4 Stone{0.58f, 0.58f, 0.62f, 1.0f};
constexpr glm::vec4 DarkStone{0.38f, 0.38f, 0.43f, 1.0f};
constexpr glm::vec4 Blue{0.2f, 0.48f, 0.9f, 1.0f};
constexpr glm::vec4 Navy{0.12f, 0.2f, 0.42f, 1.0f};
constexpr glm::vec4 Cyan{0.35f, 0.85f, 0.95f, 1.0f};
constexpr glm::vec4 Glass{0.55f, 0.8f, 0.95f, 1.0f};
constexpr glm::vec4 Purple{0.62f, 0.3f, 0.9f, 1.0f};
constexpr glm::vec4 Charcoal{0.2f, 0.2f, 0.22f, 1.0f};
constexpr glm::vec4 Steel{0.75f, 0.77f, 0.8f, 1.0f};
constexpr glm::vec4 Croc{0.35f, 0.55f, 0.25f, 1.0f};
constexpr glm::vec4 CrocBelly{0.75f, 0.78f, 0.5f, 1.0f};
// The run and shop cameras use this as both clear and fog colour, so distant shapes melt into the
// background.
constexpr glm::vec4 Sky{0.56f, 0.82f, 0.96f, 1.0f};

} // namespace tw::palette
