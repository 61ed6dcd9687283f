#pragma once
// RewardAutomation: the reward panels' operations that the driver's `call PATH METHOD [ARGS]` may
// invoke, for the controls their templates bind and for entrances not wired yet, e.g.
// `call SignPanel Sign 3`, `call SignPanel BuSign 2`, `call TurnPanel ClearTween`,
// `call GirdPanel DrawBox`, `call JOperateFunction AcceptOperate Lucky bag rain`. Registered once,
// with the reward content.
namespace tw {

void RegisterRewardAutomation();

} // namespace tw
