#pragma once
// BoatBuyingSelection: the boat shop's controller, on the object "BuyController" of the scene
// "Buy". It shows the row of boats bobbing on the water, glides the view camera along the row to
// the boat in focus, steps left and right through the row (wrapping round), buys the boat in focus
// through its BoatBuyingInfo, and stores an owned boat in focus as the boat of the next run
// ("SelectedBoat"); a locked boat is never stored. Back fades into the run scene "Game".
//
// Every frame the boat in focus is checked against the balance again, so the buy offer appears as
// soon as the coins reach its price (a free-coins grant) and goes when they fall short. Missing
// labels and boxes are skipped one by one; the selection is stored whatever the screen shows.
//
//   auto& shop = CreateGameObject(BoatBuyingSelection::kObjectName).AddComponent<BoatBuyingSelection>();
//   shop.allBoats = {&boat0, &boat1};        // each with a BoatBuyingInfo
//   shop.viewCamera = &cameraRig;            // moved along z only
//   shop.SelectOnRight(); shop.BuyCall();
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/vec3.hpp>
#include <vector>

namespace tw {

class BoatBuyingInfo;
class Text;

class BoatBuyingSelection : public Component {
public:
    static constexpr const char* kObjectName = "BuyController";
    static constexpr float kCameraGlide = 5.0f; // the camera closes this share of the gap per second

    std::vector<Ref<GameObject>> allBoats; // the row in selection order: index = "SelectedBoat"

private:
    std::vector<Ref<BoatBuyingInfo>> allBoatInfos; // parallel to allBoats; null where a boat is missing
    std::vector<glm::vec3> boatPositions;          // rest local positions, parallel to allBoats

public:
    Ref<GameObject> viewCamera;
    float waveHeight = 5.0f;
    float waveFrequency = 2.0f; // radians per second of game time

private:
    int i = 0;

public:
    int currentSelected = 0;
    Ref<GameObject> isLockedBox;   // shown while the boat in focus is locked
    Ref<GameObject> isBuyBox;      // the buy offer: locked and affordable (best placed inside isLockedBox)
    Ref<GameObject> isSelectedBox; // shown while the boat in focus is owned, and so selected
    Ref<Text> buyValue;            // "X " + price
    Ref<Text> coinCount;           // coins + " X"
    Ref<Text> gemCount;            // gems + " X"
    Ref<Text> boatName;            // the name of the boat in focus

    void Awake() override;
    void Update() override;

    void SelectOnLeft();
    void SelectOnRight();
    void BuyCall();
    void Back();
    void refresh();

    BoatBuyingInfo* FocusedInfo() const;

private:
    void ShowBalances();
    void ShowFocus(BoatBuyingInfo& info);
    void Step(int by);

    int shownCoins_ = -1; // what the balance labels show, to rewrite them only on a change
    int shownGems_ = -1;
};

} // namespace tw
