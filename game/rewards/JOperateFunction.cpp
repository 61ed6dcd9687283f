/*
 * Turns an operation name from the host into a running lucky-bag game: a known name selects a
 * template path, and that template is instantiated as a child of this object and activated.
 */
#include "game/rewards/JOperateFunction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/host/HostMethods.h"
#include "game/rewards/LuckyBagGame.h"

namespace tw {

void JOperateFunction::AcceptOperate(const std::string& name) {
    Log::Info("接收到类型" + name + ",请求显示");
    if (name == HostOperations::LuckyBagRain) {
        Log::Info("福袋雨事件处理");
        Launch(LBR);
    } else if (name == HostOperations::RandomProps) {
        Log::Info("随机道具事件处理");
        Launch(RP);
    }
}

void JOperateFunction::Launch(const std::string& launcher) {
    if (launcher.empty()) return;
    // Launchers count as open as well as panels, so a second operation is refused even before the
    // first game's panel shows.
    if (LuckyBagGame::IsOpen()) {
        Log::Info("JOperateFunction: a lucky-bag game is open; the operation is ignored");
        return;
    }
    if (GameObject* go = World::Current().Instantiate(launcher, &transform())) go->SetActive(true);
}

} // namespace tw
