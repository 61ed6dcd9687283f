#pragma once
// ABtnClickBBtn: a click on the button of its object clicks button B as well. A chain of forwards
// that comes back to a button already being clicked (B is the button itself, or B forwards back)
// stops there, so each button of the chain is clicked once.
//
//   priceTag.AddComponent<ABtnClickBBtn>().B = &buyButton;  // tapping the price buys too
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace tw {

class Button;

class ABtnClickBBtn : public Component {
public:
    Ref<Button> B;

    void Awake() override;

private:
    void Forward(const Ref<Button>& from);

    // The buttons whose forwarded click is running now, outermost first.
    static std::vector<ObjectId> forwarding_;
};

} // namespace tw
