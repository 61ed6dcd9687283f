#pragma once
// GirdImg: the prize picture under one box of the prize grid: the icon of its prize type (1 coins,
// 2 stamina) on its own object's image, grown into view when the box opens.
//
//   img.type = tw::GirdPanel::GetDrawType(img.id);
//   img.InitItem();   // the icon, at scale 0; shown at once when `state` is 1
//   img.ShowImg();    // grows to full size over 1 s of real time
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace tw {

class Image;

class GirdImg : public Component {
public:
    static constexpr float kGrowSeconds = 1.0f; // real time

    int32_t id = 0;
    int32_t type = 1;
    int32_t state = 0;

    void Awake() override;
    void InitItem();
    void ShowImg();

private:
    Ref<Image> reward;
};

} // namespace tw
