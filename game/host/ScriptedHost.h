#pragma once
// ScriptedHost: the host for the automation driver and tests. Records every command the game sends,
// answers rewarded videos by a policy, and delivers whatever reply it is given, malformed or not.
// Replies wait in its queue until the bridge takes them (the next frame).
//
//   tw::ScriptedHost host;
//   tw::HostBridge bridge(host);
//   host.SetVideoPolicy(tw::ScriptedHost::VideoPolicy::Fail);   // driver: host video fail
//   host.Deliver("callChannel", R"({"showExit":false})");        // driver: host reply callChannel {...}
//   for (auto& c : host.TakeCommands()) ...                      // driver: dump host
#include "game/host/HostTransport.h"

#include <deque>
#include <optional>
#include <string_view>
#include <vector>

namespace tw {

class ScriptedHost : public HostTransport {
public:
    // Success answers a video with callMsg, Fail with callFail; Hold leaves it waiting.
    enum class VideoPolicy { Success, Fail, Hold };
    static std::optional<VideoPolicy> PolicyFromName(std::string_view name); // "success|fail|hold"

    void Send(const HostCommand& command) override;
    bool PollReply(HostReply& out) override;

    void SetVideoPolicy(VideoPolicy policy) { policy_ = policy; }
    VideoPolicy videoPolicy() const { return policy_; }
    // `slot`: the picture slot a callImgArr reply says it answers (0: it does not say).
    void Deliver(std::string_view kind, std::string_view payload, int32_t slot = 0);

    // Commands sent since the last take, oldest first.
    std::vector<HostCommand> TakeCommands();
    const std::vector<HostCommand>& commands() const { return commands_; }
    size_t QueuedReplies() const { return replies_.size(); }

private:
    VideoPolicy policy_ = VideoPolicy::Success;
    std::vector<HostCommand> commands_;
    std::deque<HostReply> replies_;
};

} // namespace tw
