/*
 * Draws boxes of the prize grid at random and pays each one once. The stored GirdBox keys decide
 * what is closed; dwIds is just the panel's copy, read again around each draw. DrawBox and the
 * video's answer meet in OpenRandomBox, which lets OnDraw save and pay before Reveal animates the
 * box. When no started panel is live, OnVideo calls OnDraw directly and the animation is skipped.
 */
#include "game/rewards/GirdPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/host/AdShow.h"
#include "game/host/HostBridge.h"
#include "game/profile/Grant.h"
#include "game/profile/StoredKeys.h"
#include "game/rewards/GirdImg.h"
#include "game/rewards/GirdItem.h"
#include "game/rewards/RewardPrizes.h"
#include "game/ui/UIManager.h"

#include <string>

namespace tw {

namespace {

bool ValidId(int32_t id) { return id >= 0 && id < GirdPanel::kBoxes; }

// Only 1 counts as opened: a damaged value leaves the box closed, to be opened (and paid) once.
int32_t StoredState(int32_t id) { return Keys::GirdBox.Get(id) == 1 ? 1 : 0; }

// Switches the button's whole object on or off; a missing button is ignored.
void SetShown(const Ref<Button>& button, bool on) {
    if (Button* b = button.get()) b->gameObject().SetActive(on);
}

} // namespace

// With boxes 2 and 5 opened this returns 0, 1, 3, 4, 6, 7, 8.
std::vector<int32_t> GirdPanel::ClosedBoxes() {
    std::vector<int32_t> closed;
    for (int32_t id = 0; id < kBoxes; ++id)
        if (StoredState(id) == 0) closed.push_back(id);
    return closed;
}

// This picks only the icon; the prize paid comes from RewardPrizes::Grid, so the two must agree
// for each id.
int32_t GirdPanel::GetDrawType(int32_t id) {
    return id == 1 || id == 3 || id == 5 || id == 7 ? RewardPrizes::kStamina : RewardPrizes::kCoins;
}

std::string GirdPanel::GetImg(int32_t type) const {
    const size_t index = type == RewardPrizes::kStamina ? 1 : 0;
    return index < sprites.size() ? sprites[index] : std::string();
}

// Returns the first live lid with this id, or null, so callers must check the result.
GirdItem* GirdPanel::ItemById(int32_t id) const {
    for (const Ref<GirdItem>& ref : Items)
        if (GirdItem* item = ref.get(); item && item->id == id) return item;
    return nullptr;
}

GirdImg* GirdPanel::ImgById(int32_t id) const {
    for (const Ref<GirdImg>& ref : imgs)
        if (GirdImg* img = ref.get(); img && img->id == id) return img;
    return nullptr;
}

void GirdPanel::Init() {
    dwIds = ClosedBoxes();
    for (int32_t id = 0; id < kBoxes; ++id) {
        GirdItem* item = ItemById(id);
        GirdImg* img = ImgById(id);
        if (!item || !img) {
            Log::Warning("GirdPanel: box " + std::to_string(id) + " has no lid or no picture in the template");
            // Only the drawing is skipped: the box stays in dwIds and can still be drawn and paid.
            continue;
        }
        item->UpdateState(StoredState(id));
        img->type = GetDrawType(id);
        img->state = StoredState(id);
        img->InitItem();
    }
    for (const Ref<GirdItem>& ref : Items)
        if (GirdItem* item = ref.get(); item && !ValidId(item->id))
            Log::Warning("GirdPanel: a lid has the id " + std::to_string(item->id) + ", not 0 to 8");
    clicks_.Bind(*this, closeBtn, &GirdPanel::Close);
    SetShown(openBtn, false);
    clicks_.Bind(*this, openBtn, &GirdPanel::AdDrawBox);
    clicks_.Bind(*this, freeBtn, &GirdPanel::DrawBox);
    // With 9 or 8 boxes closed the free button stays; with 7 or fewer the panel starts with the
    // video button.
    if (int(dwIds.size()) <= kFreeWhileClosedAbove) ShowVideoButton();
}

void GirdPanel::Close() { UIManager::Instance().HidePanel<GirdPanel>(); }

void GirdPanel::ShowPanel() {
    if (CanvasGroup* g = panelCanvasGroup.get()) g->interactable = true;
    PanelFadeIn();
    AdShow::AdInGame();
}

void GirdPanel::HidePanel(std::function<void()> cellBack) {
    if (CanvasGroup* g = panelCanvasGroup.get()) g->interactable = false;
    PanelFadeOut();
    hideCellBack = std::move(cellBack);
}

void GirdPanel::ShowVideoButton() {
    SetShown(openBtn, true);
    SetShown(freeBtn, false);
}

void GirdPanel::AllCollected() { AdShow::AdAlert("恭喜已领取完全部九宫格奖励!", "You have opened all nine boxes!"); }

void GirdPanel::DrawBox() {
    if (ClosedBoxes().empty()) {
        AllCollected();
        return;
    }
    // With drawLimitCount at 2, the first press opens a box, the second opens one and swaps in the
    // video button, and a third would open nothing. The count belongs to this panel object and is
    // not stored.
    ++drawCount;
    if (drawCount <= drawLimitCount) OpenRandomBox();
    if (drawCount == drawLimitCount) ShowVideoButton();
}

void GirdPanel::AdDrawBox() {
    // Checked before the request, so the player is not shown a video when no box is left to open.
    if (ClosedBoxes().empty()) {
        AllCollected();
        return;
    }
    HostBridge* host = HostBridge::Current();
    if (!host) {
        OnVideo(false);
        return;
    }
    host->ShowVideo(kVideoCell, true, &GirdPanel::OnVideo);
}

void GirdPanel::OnVideo(bool watched) {
    if (!watched) {
        AdShow::AdAlert("进行抽奖失败!", "Could not open a box!");
        return;
    }
    UIManager& ui = UIManager::Instance();
    GirdPanel* live = ui.IsLive<GirdPanel>() ? ui.GetPanel<GirdPanel>() : nullptr;
    if (live && live->started()) {
        live->OpenRandomBox();
        return;
    }
    // Read again here because the last closed box may have been opened since the video was
    // requested; drawing from an empty list would index past its end.
    const std::vector<int32_t> closed = ClosedBoxes();
    if (closed.empty()) {
        AllCollected();
        return;
    }
    // Range leaves out its upper bound, so 3 closed boxes give an index from 0 to 2.
    OnDraw(closed[size_t(Random::Range(0, int(closed.size())))]);
}

void GirdPanel::OpenRandomBox() {
    dwIds = ClosedBoxes();
    if (dwIds.empty()) {
        AllCollected();
        return;
    }
    const int32_t id = dwIds[size_t(Random::Range(0, int(dwIds.size())))];
    // Paying comes first, so the prize is already committed when the lid starts to move.
    OnDraw(id);
    Reveal(id);
}

void GirdPanel::Reveal(int32_t id) {
    if (GirdItem* item = ItemById(id)) item->OpenLid();
    if (GirdImg* img = ImgById(id)) {
        // Records the picture as open, so a later InitItem would show it at once instead of at
        // scale 0.
        img->state = 1;
        img->ShowImg();
    }
    dwIds = ClosedBoxes();
}

void GirdPanel::OnDraw(int32_t id) {
    const std::optional<Prize> prize = RewardPrizes::Grid(id);
    // Refuses an id without a prize and a box already stored as open, so a repeated call for the
    // same box cannot pay twice.
    if (!prize || StoredState(id) == 1) {
        Log::Warning("GirdPanel: box " + std::to_string(id) + " cannot be opened");
        return;
    }
    // The box opened and its prize in one grant: never one without the other.
    Grant grant;
    grant.Set(Keys::GirdBox, id, 1);
    RewardPrizes::Pay(grant, *prize);
    grant.Commit();
    RewardPrizes::Announce(*prize, [] { RewardPrizes::RefreshMenu(); });
}

} // namespace tw
