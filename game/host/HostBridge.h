#pragma once
// HostBridge: the only way the game talks to the host SDK. Commands go out at once through the
// transport; replies are taken from it once a frame (Update, on the main thread, by the
// HostBridgeSystem) and handed to whoever waits for them. The bridge sends "onReady" when made.
//
//   tw::ScriptedHost host;
//   tw::HostBridge bridge(host);                        // becomes HostBridge::Current()
//   bridge.Send("ADShowNative", "101", true);           // "TestADShowNative" "101"
//   bridge.ShowVideo("buy", true, [self = tw::Ref<LostPanel>(this)](bool ok) {
//       if (auto* p = self.get(); p && ok) p->Revived();
//   });
//
// Callbacks may run frames later: capture Refs, never a raw `this`. A callback may make new requests;
// replies they cause are served from the next frame on.
#include "engine/core/Ref.h"
#include "game/host/ChannelObj.h"
#include "game/host/HostPicture.h"
#include "game/host/HostTransport.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct ParsedHostReply;

// The host's audio methods, by their numbers.
enum class HostAudio : int {
    PlayMusic = 1,
    PlaySound,
    OpenMusic,
    OpenSound,
    StopMusic,
    StopSound,
    PauseMusic,
    PauseSound
};

class HostBridge {
public:
    using VideoCallback = std::function<void(bool)>;
    using ChannelCallback = std::function<void(const ChannelObj&)>;
    using BoolCallback = std::function<void(bool)>;
    using PictureCallback = std::function<void(std::shared_ptr<const HostPicture>)>; // null: no picture

    explicit HostBridge(HostTransport& transport);
    ~HostBridge();
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    // The bridge made last and still alive; null when there is none.
    static HostBridge* Current();

    // Calls host method `method` (prefixed "Test" when `test`) with `text`.
    void Send(std::string_view method, std::string_view text = "", bool test = false);
    void Send(std::string_view method, int32_t number, bool test = false); // the number in decimal

    // "ADShowVideo" (or "TestADShowVideo") with `cell`. One request waits at a time: a newer one
    // replaces the older, whose callback hears false at once, or is dropped unheard when the newer
    // asks for the same cell again. callMsg gives true, callFail false.
    void ShowVideo(std::string_view cell, bool test, VideoCallback onResult);
    // "onChannelInfo"; every waiting callback hears the next channel reply, oldest first. A request
    // made for an `owner` is dropped once the owner is gone, so a host that never answers does not
    // keep a growing queue of requests nobody waits for.
    void RequestChannelInfo(ChannelCallback onInfo, Ref<Object> owner = nullptr);
    // A yes/no question ("onHasShortcutInstalled", "onInstallShortcut"); each callBool reply answers
    // the oldest waiting one.
    void QueryBool(std::string_view method, BoolCallback onAnswer);
    // "CustomizeImg" with a slot (1 start panel, 2 loading panel, 3 main menu); each callImgArr reply
    // answers the oldest waiting request (of its slot, when the reply names one). Returns a ticket
    // for CancelPicture.
    uint64_t RequestPicture(int32_t slot, PictureCallback onPicture);
    // Withdraws a request that still waits (it gave up waiting, or whoever asked has gone), so the
    // next answer goes to the request after it. False when it was answered or withdrawn already.
    bool CancelPicture(uint64_t ticket);
    // Host audio: "PATH_true|false_START_DURATION" to the method of `kind`.
    void SendAudio(HostAudio kind, std::string_view path, bool flag, float start, float duration);
    // "onReqOperate" with 1 or 2: the host may answer with an operation for the scene's receiver.
    void ReqOperate(int32_t which);

    // Takes every reply waiting in the transport and acts on it. Once a frame, main thread.
    void Update();
    // Acts on one reply now (Update's step; tests).
    void Receive(const HostReply& reply);

    // The channel settings as last reported (defaults until the first reply).
    const ChannelObj& channel() const { return channel_; }
    bool HasPendingVideo() const { return bool(video_); }
    size_t WaitingChannelRequests() const { return channelWaiting_.size(); }
    size_t WaitingBoolQueries() const { return boolWaiting_.size(); }
    size_t WaitingPictures() const { return pictureWaiting_.size(); }

private:
    struct ChannelRequest {
        ChannelCallback onInfo;
        Ref<Object> owner; // none: waits until answered
        bool Waiting() const { return owner.Id() == ObjectId{} || owner; }
    };
    struct PictureRequest {
        uint64_t ticket;
        int32_t slot;
        PictureCallback onPicture;
    };

    void Apply(const ParsedHostReply& r, const HostReply& reply);
    void AnswerPicture(const ParsedHostReply& r, int32_t slot);
    void AnswerVideo(bool ok);
    void HandOverOperation(const std::string& name);

    HostTransport& transport_;
    VideoCallback video_;
    std::string videoCell_; // what the waiting video request asked for
    bool videoTest_ = false;
    std::vector<ChannelRequest> channelWaiting_;
    std::deque<BoolCallback> boolWaiting_;
    std::deque<PictureRequest> pictureWaiting_;
    uint64_t nextPictureTicket_ = 0;
    ChannelObj channel_;
    std::vector<HostReply> inbox_; // replies taken this frame (kept for its capacity)
};

} // namespace tw
