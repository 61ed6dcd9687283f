/*
 * Runs the tap game from a random picture to a video request. ShowPanel draws the variant and
 * takes the hold on the run; Init starts the close-button and drain routines. From then on onBtn
 * raises gauge_ while DrainRoutine lowers it, and both redraw through ShowProgress. The filling
 * tap and the close button end alike in HidePanel, which stops the drain and releases the hold.
 * The prize is paid from OnVideo alone, which touches no panel state.
 */
#include "game/rewards/FDPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/host/AdShow.h"
#include "game/host/HostBridge.h"
#include "game/rewards/LuckyBagGame.h"
#include "game/ui/RunHolds.h"
#include "game/ui/UIManager.h"

#include <array>

namespace tw {

namespace {
// Routine kinds: at most one of each runs at a time.
constexpr RoutineKind kPictureRoutine{"picture"};
constexpr RoutineKind kCloseRoutine{"close"};
constexpr RoutineKind kDrainRoutine{"drain"};
} // namespace

namespace {

struct Variant {
    const char* contextZh;
    const char* contextEn;
    const char* buttonZh;
    const char* buttonEn;
};

// Rows are picked by fdIndex, as the pictures in FdTypeObj are, so both lists must keep the same
// order.
constexpr std::array<Variant, FDPanel::kVariants> kVariantTexts{{
    {"连续点击助力打开福袋!", "Tap fast to open the lucky bag!", "打开福袋", "Open"},
    {"连续点击助力打开礼盒!", "Tap fast to open the treasure chest!", "打开礼盒", "Open"},
    {"连续点击给气球充气领取道具!", "Tap fast to blow up the balloon!", "充 气", "Pump"},
    {"连续点击摇一摇抽取神秘道具!", "Tap fast to shake out a mystery prize!", "摇一摇", "Shake"},
}};

// An index outside 0 to 3 falls back to the first row, so -1 and 4 both give the lucky bag texts.
const Variant& VariantAt(int index) {
    return kVariantTexts[size_t(index >= 0 && index < FDPanel::kVariants ? index : 0)];
}

} // namespace

std::string FDPanel::Instruction(int index) {
    return AdShow::AdFanYi(VariantAt(index).contextZh, VariantAt(index).contextEn);
}

std::string FDPanel::ButtonLabel(int index) {
    return AdShow::AdFanYi(VariantAt(index).buttonZh, VariantAt(index).buttonEn);
}

void FDPanel::ShowPanel() {
    closing_ = false;
    if (CanvasGroup* g = panelCanvasGroup.get()) g->interactable = true;
    PanelFadeIn();
    // PictureRoutine only switches its own picture on, so one left active here would show beside
    // the drawn one.
    for (const Ref<GameObject>& ref : FdTypeObj)
        if (GameObject* go = ref.get()) go->SetActive(false);
    fdIndex = Random::Range(0, kVariants);
    if (size_t(fdIndex) < FdTypeObj.size())
        StartRoutine(kPictureRoutine, LuckyBagGame::PictureRoutine(FdTypeObj[size_t(fdIndex)]));
    if (Text* t = fdContext.get()) t->text = Instruction(fdIndex);
    if (Text* t = fdBtnText.get()) t->text = ButtonLabel(fdIndex);
    hold_.Take();
}

void FDPanel::Init() {
    gauge_.btnMax = Random::Range(3, 8); // 3 to 7
    StartRoutine(kCloseRoutine, LuckyBagGame::CloseButtonRoutine(closeBtn, double(closeBtnTime), fadeTime));
    StartRoutine(kDrainRoutine, DrainRoutine());
    clicks_.Bind(*this, closeBtn, &FDPanel::Close);
    clicks_.Bind(*this, openBtn, &FDPanel::onBtn, false); // the tap plays its own sound
    ShowProgress();
}

void FDPanel::Close() { UIManager::Instance().HidePanel<FDPanel>(); }

// The game's own PropGame hold is left out of the test; counting it would block every tap, since
// ShowPanel takes it.
bool FDPanel::Playing() const {
    return gameObject().activeInHierarchy() && started() && !closing_ && !RunHolds::HeldOtherThan(HoldKind::PropGame);
}

void FDPanel::ShowProgress() {
    if (Slider* s = fdSlider.get()) s->value = gauge_.Fill();
}

Routine FDPanel::DrainRoutine() {
    while (gauge_.btnNum < float(gauge_.btnMax)) {
        // Real time that counts only while nothing but this game holds the run.
        for (double left = TapGauge::kDrainSeconds; !LuckyBagGame::WaitDone(left);) {
            co_await NextFrame();
            // PlayTime gives 0 while something else holds the run, so `left` survives a pause:
            // from 0.4 s, a paused frame leaves 0.4 and a played frame of 0.1 s leaves 0.3.
            left -= LuckyBagGame::PlayTime(HoldKind::PropGame);
        }
        gauge_.Drain();
        ShowProgress();
    }
}

void FDPanel::onBtn() {
    if (!Playing()) return;
    const bool full = gauge_.Tap();
    AdShow::AdVibShort();
    PanelClicks::PlaySound(LuckyBagGame::kTapSound);
    ShowProgress();
    if (!full) return;
    if (Slider* s = fdSlider.get()) s->value = 1.0f;
    // Reset without another ShowProgress, so the slider keeps the 1.0 set above while the panel
    // closes.
    gauge_.btnNum = 0.0f;
    Log::Info(LuckyBagGame::kVideoLine);
    // Without a host no video is requested, and the game still closes, unpaid.
    if (HostBridge* host = HostBridge::Current()) host->ShowVideo(kVideoCell, false, &FDPanel::OnVideo);
    onDele();
}

void FDPanel::onDele() { UIManager::Instance().HidePanel<FDPanel>(); }

void FDPanel::OnVideo(bool watched) {
    if (!watched) return;
    Log::Info("获得道具");
    LuckyBagGame::GetReward();
}

void FDPanel::HidePanel(std::function<void()> cellBack) {
    // Makes Playing() false at once, so taps during the fade-out are ignored.
    closing_ = true;
    if (CanvasGroup* g = panelCanvasGroup.get()) g->interactable = false;
    StopRoutine(kDrainRoutine);
    hold_.Release(); // first: the fade-out then leaves on real time only if others still hold
    PanelFadeOut();
    hideCellBack = std::move(cellBack);
    LuckyBagGame::DestroyTagged(LuckyBagGame::kPropsTag);
}

} // namespace tw
