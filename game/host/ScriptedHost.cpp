/*
 * Stands in for a host by keeping two lists: commands from the game and replies waiting for it.
 * Send records a command and, for a rewarded video, may queue the answer at once; the game sees it
 * only when it next calls PollReply.
 */
#include "game/host/ScriptedHost.h"
#include "game/host/HostMethods.h"

namespace tw {
namespace {
constexpr size_t kMaxKept = 20000; // a run that never takes them keeps the newest
}

// Names are matched exactly; nullopt leaves the caller to handle an unknown one.
std::optional<ScriptedHost::VideoPolicy> ScriptedHost::PolicyFromName(std::string_view name) {
    if (name == "success") return VideoPolicy::Success;
    if (name == "fail") return VideoPolicy::Fail;
    if (name == "hold") return VideoPolicy::Hold;
    return std::nullopt;
}

void ScriptedHost::Send(const HostCommand& command) {
    // Drops the oldest 10000 in one go when 20000 are held, so the costly shift of the vector does
    // not happen on each later send.
    if (commands_.size() >= kMaxKept) commands_.erase(commands_.begin(), commands_.begin() + kMaxKept / 2);
    commands_.push_back(command);
    // Matches "TestADShowVideo" as well; other commands are recorded and get no answer.
    if (!HostMethods::Is(command.method, HostMethods::ShowVideo)) return;
    switch (policy_) {
    case VideoPolicy::Success: Deliver(HostReplies::VideoWatched, "success"); break;
    case VideoPolicy::Fail: Deliver(HostReplies::VideoFailed, "fail"); break;
    // Nothing is queued, so the video stays unanswered until a reply is delivered by hand.
    case VideoPolicy::Hold: break;
    }
}

bool ScriptedHost::PollReply(HostReply& out) {
    if (replies_.empty()) return false;
    out = std::move(replies_.front());
    replies_.pop_front();
    return true;
}

void ScriptedHost::Deliver(std::string_view kind, std::string_view payload) {
    replies_.push_back({std::string(kind), std::string(payload)});
}

std::vector<HostCommand> ScriptedHost::TakeCommands() {
    std::vector<HostCommand> out;
    // Swapping with an empty list hands over the commands without copying and starts a new record.
    out.swap(commands_);
    return out;
}

} // namespace tw
