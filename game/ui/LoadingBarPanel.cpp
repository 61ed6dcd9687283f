/*
 * Runs a loading screen from the request for a background to a full bar. RequestBackground asks
 * the host and starts a timeout; the answer, the timeout or a missing host all end in OnPicture,
 * which accepts one result per request and starts Loading. Loading fades in the text and fill,
 * moves the slider and then calls the subclass's OnBarFull. The request number and waiting_ decide
 * which result still counts.
 */
#include "game/ui/LoadingBarPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/host/HostBridge.h"
#include "game/host/HostMethods.h"

namespace tw {

namespace {
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kClearWhite{1.0f, 1.0f, 1.0f, 0.0f};
} // namespace

void LoadingBarPanel::ResetBar() {
    if (Slider* s = slider.get()) {
        s->SetValue(0.0f);
        s->gameObject().SetActive(false);
    }
    if (Image* bg = bgImg.get()) bg->color = kBlack;
    // Alpha 0 is where the fades in Loading start from.
    if (Image* fill = fillImg.get()) fill->color = kClearWhite;
    if (Text* text = loadText.get()) text->color = kClearWhite;
}

void LoadingBarPanel::RequestBackground(int32_t slot, bool whiteBackground) {
    slot_ = slot;
    whiteBackground_ = whiteBackground;
    const uint32_t request = ++request_;
    // Set before OnPicture can run, since that returns at once when nothing is waiting.
    waiting_ = true;
    HostBridge* host = HostBridge::Current();
    if (!host) {
        OnPicture(request, nullptr); // nobody to answer
        return;
    }
    WithdrawRequest(); // a request made again replaces the one before
    hostTicket_ = host->RequestPicture(
        slot, [self = Ref<LoadingBarPanel>(this), request](std::shared_ptr<const HostPicture> pic) {
            if (LoadingBarPanel* p = self.get()) p->OnPicture(request, std::move(pic));
        });
    StartRoutine(PictureTimeout(request));
}

Routine LoadingBarPanel::PictureTimeout(uint32_t request) {
    co_await WaitRealSeconds(kPictureWait);
    // If request 2 has replaced request 1, the timeout of 1 ends here and leaves 2 waiting.
    if (!waiting_ || request != request_) co_return;
    // Comes before OnPicture, which zeroes the ticket and would leave nothing to cancel.
    WithdrawRequest();
    OnPicture(request, nullptr);
}

void LoadingBarPanel::WithdrawRequest() {
    if (hostTicket_ == 0) return;
    if (HostBridge* host = HostBridge::Current()) host->CancelPicture(hostTicket_);
    hostTicket_ = 0;
}

void LoadingBarPanel::OnDestroy() {
    if (waiting_) WithdrawRequest();
    BasePanel::OnDestroy();
}

void LoadingBarPanel::OnPicture(uint32_t request, std::shared_ptr<const HostPicture> picture) {
    if (!waiting_ || request != request_) return; // answered already, or the wait gave up
    waiting_ = false;                             // a wait still running finds nothing to do
    hostTicket_ = 0;                              // answered: nothing left to withdraw
    Image* bg = bgImg.get();
    if (picture) {
        const std::string name = HostMethods::PictureSprite(slot_);
        SpriteLibrary::Register(name, PixelImage{picture->width, picture->height, picture->rgba});
        if (bg) {
            bg->sprite = name;
            bg->color = kWhite;
        }
    } else {
        Log::Info(MissingPictureLine());
        if (bg) bg->color = kBlack;
    }
    StartRoutine(kLoading, Loading());
}

Routine LoadingBarPanel::Loading() {
    // With whiteBackground_ set, even the black left by a missing picture turns white.
    if (Image* bg = bgImg.get(); bg && whiteBackground_) bg->color = kWhite;
    co_await WaitRealSeconds(kSettleTime);
    Slider* s = slider.get();
    if (s) s->gameObject().SetActive(true);
    // Game time for the bar: the scenes that show it run at time scale 1.
    if (Text* text = loadText.get()) textFade_ = DOFade(*text, 1.0f, kTextFadeTime).SetEase(Ease::OutCirc);
    bar_ = Sequence::Create();
    if (Image* fill = fillImg.get()) bar_.Append(DOFade(*fill, 1.0f, kFillFadeTime).SetEase(Ease::OutCirc));
    if (s) {
        // Both steps take loadSpeed seconds, so the second moves slower: at 1.0 the fill fades for
        // 1 s, the slider goes to 0.6 in 1 s and to 1 in another, 3 s in all. Without a slider the
        // bar counts as full after the fill's fade.
        bar_.Append(DOValue(*s, kFirstStep, loadSpeed));
        bar_.Append(DOValue(*s, 1.0f, loadSpeed));
    }
    bar_.SetClock(Clock::Game).OnComplete([self = Ref<LoadingBarPanel>(this)] {
        if (LoadingBarPanel* p = self.get()) p->OnBarFull();
    });
}

} // namespace tw
