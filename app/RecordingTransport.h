#pragma once
// RecordingTransport: stands between the bridge and the host, passing everything through and
// telling the recorder of each reply the bridge takes (so the replay gets it in the same frame).
//
//   RecordingTransport transport(*host, *recorder);   // both outlive it
//   HostBridge bridge(transport);
#include "game/host/HostTransport.h"

namespace tw {

class SessionRecorder;

class RecordingTransport : public HostTransport {
public:
    RecordingTransport(HostTransport& host, SessionRecorder& recorder) : host_(host), recorder_(recorder) {}
    void Send(const HostCommand& command) override { host_.Send(command); }
    bool PollReply(HostReply& out) override;

private:
    HostTransport& host_;
    SessionRecorder& recorder_;
};

} // namespace tw
