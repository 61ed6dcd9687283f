#pragma once
// LoadingBarPanel: what the start and loading panels share — a background the host may supply
// (a "CustomizeImg" picture), a loading text and a slider that fills in two steps. Waits at most
// kPictureWait seconds of real time for the host's picture; after that it withdraws the request
// (so a later panel's request gets the next answer) and goes on without one.
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/ui/BasePanel.h"

#include <cstdint>
#include <memory>

namespace tw {

class Image;
class Slider;
class Text;
struct HostPicture;

class LoadingBarPanel : public BasePanel {
public:
    Ref<Slider> slider;
    Ref<Image> bgImg;
    Ref<Image> fillImg;
    Ref<Text> loadText;
    float loadSpeed = 1.0f; // seconds of each of the slider's two steps

    static constexpr double kPictureWait = 5.0; // real seconds without an answer before going on
    static constexpr double kSettleTime = 0.2;  // real seconds between the background and the bar
    static constexpr float kTextFadeTime = 1.0f;
    static constexpr float kFillFadeTime = 1.0f;
    static constexpr float kFirstStep = 0.6f;

    bool waitingForPicture() const { return waiting_; }
    bool loading() const { return bar_.IsActive(); }

protected:
    // The slider at 0 and hidden, the background black, the fill and the text white and clear.
    void ResetBar();
    // Asks the host for the background of `slot`; with its answer (or without one, after the wait)
    // runs the loading sequence, which first turns the background white when `whiteBackground`.
    void RequestBackground(int32_t slot, bool whiteBackground);
    // The bar is full.
    virtual void OnBarFull() = 0;
    // Logged when the answer has no picture.
    virtual const char* MissingPictureLine() const = 0;

    void OnDestroy() override;

private:
    void OnPicture(uint32_t request, std::shared_ptr<const HostPicture> picture);
    void WithdrawRequest();
    Routine PictureTimeout(uint32_t request);
    Routine Loading();
    static constexpr RoutineKind kLoading{"loading"};

    int32_t slot_ = 0;
    uint32_t request_ = 0;
    uint64_t hostTicket_ = 0; // the bridge's ticket of the request still waiting, 0 when none
    bool waiting_ = false;
    bool whiteBackground_ = false;
    Sequence bar_;
    Tween textFade_;
};

} // namespace tw
