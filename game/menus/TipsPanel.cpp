/*
 * Fills the reward notice and runs what it promises. Callers set the icon and text and queue
 * actions; the get press drains the queue, then hides the panel. Hiding by another path releases
 * the run hold but leaves the queued actions waiting.
 */
#include "game/menus/TipsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/host/AdShow.h"
#include "game/menus/GamePanel.h"
#include "game/ui/UIManager.h"

namespace tw {

void TipsPanel::Init() { clicks_.Bind(*this, getBtn, &TipsPanel::Get); }

// The actions leave the panel before any runs, so a second press (or an action that presses again)
// finds none.
void TipsPanel::Get() {
    std::vector<std::function<void()>> actions;
    actions.swap(GetAction);
    // An action that calls UpdateContext pushes into GetAction, not into this local list, so the
    // loop stays valid and the new action waits for another press.
    for (auto& action : actions)
        if (action) action();
    UIManager::Instance().HidePanel<TipsPanel>();
}

void TipsPanel::ShowPanel() {
    clicks_.Unlock();
    BasePanel::ShowPanel();
    if (GamePanel::RunUnderWay()) hold_.Take();
    AdShow::AdCom();
}

void TipsPanel::HidePanel(std::function<void()> cellBack) {
    clicks_.Lock();
    hold_.Release(); // first: the fade-out then leaves on real time only if others still hold
    BasePanel::HidePanel(std::move(cellBack));
}

void TipsPanel::UpdateContext(int32_t type, int32_t count, std::function<void()> cellBack) {
    if (Text* t = countText.get()) t->text = std::to_string(count);
    GetImg(type);
    if (cellBack) GetAction.push_back(std::move(cellBack));
}

// The rect keeps its size here; only GetImg fits it to the picture.
void TipsPanel::UpdateContext(const std::string& name, const std::string& icon) {
    if (Text* t = countText.get()) t->text = name;
    if (Image* img = image.get()) img->sprite = icon;
}

void TipsPanel::GetImg(int32_t type) {
    Image* img = image.get();
    // Type 2 picks sprites[1]; 1, 7 or any other type picks sprites[0]. If the list is too short,
    // the previous icon stays.
    const size_t index = type == kStaminaType ? 1 : 0;
    if (!img || index >= sprites.size()) return;
    img->sprite = sprites[index];
    const Sprite* picture = SpriteLibrary::Find(img->sprite);
    RectTransform* rt = img->gameObject().GetComponent<RectTransform>();
    if (picture && rt) rt->SetSizeDelta({float(picture->image.width), float(picture->image.height)});
}

} // namespace tw
