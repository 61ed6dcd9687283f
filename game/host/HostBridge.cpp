/*
 * Turns the game's calls into text commands for the transport, and the transport's replies into
 * calls of the callbacks waiting for them. A request stores its callback before it sends; later
 * Update drains the transport, Receive has each reply parsed, and Apply routes it by kind. Replies
 * carry no request number, so matching rests on order: one place for a video, first come first
 * served for questions, slot and then age for pictures. A callback leaves the shared state before
 * it runs, so it can make a new request from inside.
 */
#include "game/host/HostBridge.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/host/HostMethods.h"
#include "game/host/HostOperateReceiver.h"
#include "game/host/HostReplyParser.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace tw {
namespace {
HostBridge* g_current = nullptr;
constexpr size_t kMaxRepliesPerFrame = 256; // the rest wait in the transport for the next frame

std::string NumberText(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}
} // namespace

HostBridge::HostBridge(HostTransport& transport) : transport_(transport) {
    g_current = this;
    inbox_.reserve(16);
    Send(HostMethods::Ready);
}

HostBridge::~HostBridge() {
    // With two bridges alive the newer one is current, and destroying the older must not take it
    // away.
    if (g_current == this) g_current = nullptr;
}

HostBridge* HostBridge::Current() { return g_current; }

void HostBridge::Send(std::string_view method, std::string_view text, bool test) {
    HostCommand c;
    c.method = test ? std::string(HostMethods::TestPrefix) + std::string(method) : std::string(method);
    c.text = text;
    transport_.Send(c);
}

void HostBridge::Send(std::string_view method, int32_t number, bool test) {
    Send(method, std::to_string(number), test);
}

// A reply answers only the newest request, so an older asker of another video still waiting is
// told now that its video was not watched: it gives back what it held for the answer (a revive,
// its buttons). The same video asked for again (a double tap) is one ask: its older callback goes.
void HostBridge::ShowVideo(std::string_view cell, bool test, VideoCallback onResult) {
    VideoCallback older = std::exchange(video_, std::move(onResult));
    // Compared before the two lines below overwrite what the older request asked for.
    const bool sameVideo = videoCell_ == cell && videoTest_ == test;
    videoCell_ = cell;
    videoTest_ = test;
    Send(HostMethods::ShowVideo, cell, test);
    // Runs last, when the new request is stored and sent, because this callback may itself call
    // ShowVideo and would otherwise have its request overwritten.
    if (older && !sameVideo) older(false);
}

void HostBridge::RequestChannelInfo(ChannelCallback onInfo, Ref<Object> owner) {
    // Requests whose owner has gone are swept here, on each new request, so the list stays bounded
    // by live owners and requests made without one.
    std::erase_if(channelWaiting_, [](const ChannelRequest& r) { return !r.Waiting(); });
    channelWaiting_.push_back({std::move(onInfo), owner});
    Send(HostMethods::ChannelInfo);
}

void HostBridge::QueryBool(std::string_view method, BoolCallback onAnswer) {
    // An empty callback is queued too: the host will answer this question as well, and without an
    // entry that answer would go to the next asker.
    boolWaiting_.push_back(std::move(onAnswer));
    Send(method);
}

uint64_t HostBridge::RequestPicture(int32_t slot, PictureCallback onPicture) {
    // Counting up before use makes the first ticket 1, so a caller can keep 0 for "no request".
    const uint64_t ticket = ++nextPictureTicket_;
    pictureWaiting_.push_back({ticket, slot, std::move(onPicture)});
    Send(HostMethods::Picture, slot);
    return ticket;
}

bool HostBridge::CancelPicture(uint64_t ticket) {
    const auto it = std::find_if(pictureWaiting_.begin(), pictureWaiting_.end(),
                                 [ticket](const PictureRequest& r) { return r.ticket == ticket; });
    if (it == pictureWaiting_.end()) return false;
    pictureWaiting_.erase(it);
    return true;
}

void HostBridge::SendAudio(HostAudio kind, std::string_view path, bool flag, float start, float duration) {
    const int n = int(kind);
    // Numbers start at 1 and the table at 0: PlaySound is 2 and reads Audio[1]. A cast from an
    // arbitrary int could otherwise index outside the table.
    if (n < 1 || n > int(std::size(HostMethods::Audio))) {
        Log::Warning("host: audio method number " + std::to_string(n) + " does not exist; not sent");
        return;
    }
    // For path "click", flag true, start 0 and duration 1.5 the text is "click_true_0_1.5".
    std::string text(path);
    text += flag ? "_true_" : "_false_";
    text += NumberText(start) + "_" + NumberText(duration);
    Send(HostMethods::Audio[n - 1], text);
}

void HostBridge::ReqOperate(int32_t which) { Send(HostMethods::ReqOperate, which); }

void HostBridge::Update() {
    inbox_.clear();
    // The batch is taken whole before any reply is acted on. Callbacks run in the second loop, so
    // a request made there cannot lengthen this frame's work, even with a transport that answers
    // at once.
    HostReply reply;
    while (inbox_.size() < kMaxRepliesPerFrame && transport_.PollReply(reply)) inbox_.push_back(std::move(reply));
    for (const HostReply& r : inbox_) Receive(r);
    inbox_.clear();
}

void HostBridge::Receive(const HostReply& reply) {
    const ParsedHostReply r = ParseHostReply(reply.kind, reply.payload);
    // A problem and acceptance are independent: a channel reply with one bad field is logged and
    // still applied.
    if (!r.problem.empty()) Log::Warning(r.problem);
    if (r.accepted) Apply(r, reply);
}

void HostBridge::Apply(const ParsedHostReply& r, const HostReply& reply) {
    switch (r.kind) {
    case HostReplyKind::Msg:
        if (r.text.empty())
            Log::Warning("host: callMsg without text; no video answered");
        else
            AnswerVideo(true);
        break;
    case HostReplyKind::Fail: AnswerVideo(false); break;
    case HostReplyKind::Channel: {
        r.channel.ApplyTo(channel_);
        // The list is swapped for an empty one first, so a request made by a callback waits for
        // the next reply and does not grow the vector being walked. Owners are tested again at
        // each call, since an earlier callback may have destroyed a later one's owner.
        std::vector<ChannelRequest> waiting = std::exchange(channelWaiting_, {});
        const ChannelObj info = channel_; // a callback's own request may see a newer one later
        for (auto& request : waiting)
            if (request.onInfo && request.Waiting()) request.onInfo(info);
        break;
    }
    case HostReplyKind::Bool: {
        if (boolWaiting_.empty()) {
            Log::Warning("host: callBool with no question waiting; ignored");
            break;
        }
        BoolCallback cb = std::move(boolWaiting_.front());
        boolWaiting_.pop_front();
        if (cb) cb(r.value);
        break;
    }
    case HostReplyKind::Picture: AnswerPicture(r, reply.slot); break;
    case HostReplyKind::Operate: HandOverOperation(r.text); break;
    case HostReplyKind::Unknown: Log::Warning("host: reply " + reply.kind + " not handled"); break;
    }
}

void HostBridge::AnswerPicture(const ParsedHostReply& r, int32_t slot) {
    // Slot 0 means the reply names none and matches the oldest request. With slots 1 and 3
    // waiting, a reply for slot 3 answers the second request and a reply with slot 0 the first.
    const auto it = std::find_if(pictureWaiting_.begin(), pictureWaiting_.end(),
                                 [slot](const PictureRequest& p) { return slot == 0 || p.slot == slot; });
    if (it == pictureWaiting_.end()) {
        Log::Warning(slot == 0 ? std::string("host: callImgArr with no picture request waiting; ignored")
                               : "host: callImgArr for slot " + std::to_string(slot) +
                                     " with no request of that slot waiting; ignored");
        return;
    }
    // Moved out and erased before the call: a callback that requests another picture changes the
    // deque, which would invalidate the iterator.
    PictureCallback cb = std::move(it->onPicture);
    pictureWaiting_.erase(it);
    if (cb) cb(r.picture);
}

void HostBridge::AnswerVideo(bool ok) {
    if (!video_) {
        Log::Warning(std::string("host: ") + (ok ? "callMsg" : "callFail") + " with no video waiting; ignored");
        return;
    }
    // Emptied before the call, so a video requested inside the callback is kept and
    // HasPendingVideo is already false there.
    VideoCallback cb = std::exchange(video_, nullptr);
    cb(ok);
}

void HostBridge::HandOverOperation(const std::string& name) {
    // The receiver is looked up for each operation and not kept, so a scene change leaves no stale
    // pointer here.
    HostOperateReceiver* receiver =
        World::HasCurrent() ? World::Current().FindObjectOfType<HostOperateReceiver>() : nullptr;
    if (!receiver) {
        Log::Warning("host: operation \"" + name + "\" arrived but this scene has no operation receiver");
        return;
    }
    receiver->AcceptOperate(name);
}

} // namespace tw
