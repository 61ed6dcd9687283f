#pragma once
// HostTransport: carries commands to the host SDK and hands its replies back. The bridge sends and
// polls on the main thread; a transport fed from another thread queues replies under its own lock.
//
//   class MyHost : public tw::HostTransport {
//       void Send(const tw::HostCommand& c) override { ... }
//       bool PollReply(tw::HostReply& out) override { ... return true while replies remain; }
//   };
#include <cstdint>
#include <string>

namespace tw {

// A host method called by name with one text ("" when none).
struct HostCommand {
    std::string method;
    std::string text;
};

// A reply message: its kind ("callMsg", "callFail", "callChannel", "callBool", "callImgArr",
// "operate") and its payload as the host sent it (text, JSON, or the bytes of an encoded picture).
// Untrusted: the bridge checks everything.
struct HostReply {
    std::string kind;
    std::string payload;
    int32_t slot = 0; // callImgArr: the picture slot it answers, when the host says (0: it does not)
};

class HostTransport {
public:
    virtual ~HostTransport() = default;
    virtual void Send(const HostCommand& command) = 0;
    // Takes the oldest reply waiting, if any.
    virtual bool PollReply(HostReply& out) = 0;
};

} // namespace tw
