#pragma once
// FDYPanel: the bag rain the host launches with "Lucky bag rain". An intro form shows a wobbling
// bag; its start buttons open the rain form, where for 20 seconds tappable bags fall across the
// whole screen (RainAnime). Catching enough of them asks the host for a video and closes the game;
// a watched video pays a random prize on the tip panel. The game holds the run behind it
// (RunHolds); while something else holds the run too (the pause panel, the app in the background)
// the rain waits: no bag falls, none is made and the countdown stops.
//
//   // FDYScene (on the "FDY" launcher) shows it; nothing else does.
//   tw::UIManager::Instance().ShowPanel<tw::FDYPanel>();
//
// A bag counts only while the rain form of a live, shown panel plays and nothing else holds the
// run. Every close clears the bags, stops the rain, destroys the launcher and gives the hold back.
// The video's answer pays without the panel.
#include "engine/core/Ref.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelClicks.h"
#include "game/ui/PanelNames.h"
#include "game/ui/RunHold.h"

#include <cstdint>
#include <functional>

namespace tw {

class Button;
class GameObject;
class RainAnime;
class Text;

class FDYPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = Panels::FDY;
    static constexpr const char* kVideoCell = "Lucky bag rain";

    Ref<RainAnime> rainAnime;
    Ref<GameObject> fdItem; // the intro's wobbling bag (its first child is the picture)
    Ref<Button> closeBtn;
    Ref<Button> openBtn;
    Ref<Button> formBtn;
    Ref<GameObject> OpenForm;
    Ref<GameObject> FDYForm;
    Ref<Text> caughtText; // "caught/needed" on the rain form

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;

    void OnBtnClick(); // one bag caught
    void onDele();     // clears the bags and closes
    static void OnVideo(bool watched);

    // The rain form plays on a live, shown panel.
    bool Playing() const;
    int32_t caught() const { return btnNum; }
    int32_t needed() const { return btnMax; }

private:
    void Close();
    void StartRain();
    void ShowCaught();

    PanelClicks clicks_;
    int32_t btnNum = 0;
    int32_t btnMax = 5;
    int32_t closeBtnTime = 5;
    bool closing_ = false;
    RunHold hold_{HoldKind::BagRain};
};

} // namespace tw
