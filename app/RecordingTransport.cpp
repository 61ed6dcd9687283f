/*
 * A reply is recorded before the caller sees it; empty polls record nothing.
 */
#include "app/RecordingTransport.h"

#include "app/SessionRecorder.h"

namespace tw {

bool RecordingTransport::PollReply(HostReply& out) {
    if (!host_.PollReply(out)) return false;
    recorder_.HostReplyTaken(out);
    return true;
}

} // namespace tw
