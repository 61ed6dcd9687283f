/*
 * Passes a button's click on by invoking B's click event inside the first button's own handler.
 */
#include "game/run/ABtnClickBBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace tw {

std::vector<ObjectId> ABtnClickBBtn::forwarding_;

void ABtnClickBBtn::Awake() {
    Button* own = GetComponent<Button>();
    if (!own) return;
    own->onClick.Add(this, [self = Ref<ABtnClickBBtn>(this), from = Ref<Button>(own)] {
        if (ABtnClickBBtn* f = self.get()) f->Forward(from);
    });
}

void ABtnClickBBtn::Forward(const Ref<Button>& from) {
    Button* target = B.get();
    if (!target) return;
    const ObjectId to = target->Id();
    if (to == from.Id() || std::find(forwarding_.begin(), forwarding_.end(), to) != forwarding_.end()) return;
    // If B forwards back to this button, its Id found here stops the loop; removing it afterwards
    // lets the next click through.
    forwarding_.push_back(from.Id());
    target->onClick.Invoke();
    forwarding_.pop_back();
}

} // namespace tw
