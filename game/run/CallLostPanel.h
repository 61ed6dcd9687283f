#pragma once
// CallLostPanel: shows its lost panel object each time it is enabled.
//
//   go.AddComponent<CallLostPanel>().lostPanel = &lostView;
//   go.SetActive(true);                                  // lostView is active now
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace tw {

class CallLostPanel : public Component {
public:
    Ref<GameObject> lostPanel;

    void OnEnable() override;
};

} // namespace tw
