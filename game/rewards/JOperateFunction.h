#pragma once
// JOperateFunction: the run scene's receiver of the host's operations. The host bridge hands it the
// names the host sends; "Lucky bag rain" instantiates the LBR launcher (the bag rain) and "Random
// props" the RP launcher (the prop game) under this object. Other names do nothing, and so does an
// operation while a lucky-bag game is open.
//
//   auto& op = CreateGameObject("JOperateFunction").AddComponent<tw::JOperateFunction>();
//   op.LBR = kLuckyBagRainTemplate;   // template paths; empty: that game is not offered
//   op.RP = kRandomPropsTemplate;
#include "engine/core/Component.h"
#include "game/host/HostOperateReceiver.h"

#include <string>

namespace tw {

class JOperateFunction : public Component, public HostOperateReceiver {
public:
    std::string LBR; // template of the bag rain's launcher
    std::string RP;  // template of the prop game's launcher

    void AcceptOperate(const std::string& name) override;

private:
    void Launch(const std::string& launcher);
};

} // namespace tw
