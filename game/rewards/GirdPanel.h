#pragma once
// GirdPanel: the prize grid of nine closed boxes, each hiding a fixed prize. Opening one picks a
// still-closed box at random, grants its prize, lifts its lid and grows its prize picture; opened
// boxes stay open for good (the "GirdBox" keys), so the nine prizes come once per installation.
// While more than seven boxes are closed when the panel is shown, its first two openings are free;
// then each costs a rewarded video.
//
//   tw::UIManager::Instance().ShowPanel<tw::GirdPanel>();   // the main menu's grid button
//
// A video's answer opens a box drawn from the stored keys even when the panel has gone; the panel
// shows it only while it is live. With all nine open, the video button says so without a video.
// Lids and pictures are found by their box id, whichever order the template lists them in.
#include "engine/core/Ref.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelClicks.h"
#include "game/ui/PanelNames.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tw {

class Button;
class GirdImg;
class GirdItem;

class GirdPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = Panels::Gird;
    static constexpr const char* kVideoCell = "GirdDraw";
    static constexpr int kBoxes = 9;
    static constexpr int kFreeWhileClosedAbove = 7; // free openings are offered above this many closed

    Ref<Button> closeBtn;
    Ref<Button> openBtn; // opens a box for a video
    Ref<Button> freeBtn; // opens a box for free
    std::vector<Ref<GirdItem>> Items;
    std::vector<Ref<GirdImg>> imgs;
    std::vector<std::string> sprites; // prize icons: [0] coins and any other type, [1] stamina

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;

    std::string GetImg(int32_t type) const;
    // 2 (stamina) for the odd box ids 1, 3, 5, 7; 1 (coins) for every other value.
    static int32_t GetDrawType(int32_t id);

    void DrawBox();   // one free opening
    void AdDrawBox(); // one opening for a video
    // Records box `id` opened, grants its prize and shows it on the tip panel; needs no panel.
    static void OnDraw(int32_t id);
    // The video's answer; needs no panel.
    static void OnVideo(bool watched);
    // Ids of the boxes the store holds closed, in id order.
    static std::vector<int32_t> ClosedBoxes();

    const std::vector<int32_t>& closedIds() const { return dwIds; }
    int32_t freeOpenings() const { return drawCount; }

private:
    void Close();
    // Draws one closed box, opens it and shows it here.
    void OpenRandomBox();
    // Shows box `id` opening: the lid lifts, the picture grows.
    void Reveal(int32_t id);
    void ShowVideoButton();
    static void AllCollected();
    GirdItem* ItemById(int32_t id) const;
    GirdImg* ImgById(int32_t id) const;

    PanelClicks clicks_;
    std::vector<int32_t> dwIds;
    int32_t drawCount = 0;
    int32_t drawLimitCount = 2;
};

} // namespace tw
