#pragma once
// BasePanel: the base of every panel. A panel is a template "UI/<class name>" shown on the shared
// canvas through UIManager; this base pops it in (alpha groups and a scale bounce on real time),
// fades it out (slide and shrink on real time, alpha on game time, so a panel hidden at time scale 0
// stays visible until time runs again; on real time while something holds the run, see RunHolds),
// pops listed buttons in, and insets the form for the host's safe area.
//
//   class MsgPanel : public tw::BasePanel {
//   public:
//       static constexpr const char* kPanelName = tw::Panels::Msg;
//       tw::Ref<tw::Button> okBtn;
//       void Init() override {                      // runs once, before the panel's first frame
//           okBtn->onClick.Add(this, [self = tw::Ref<MsgPanel>(this)] {
//               if (self) tw::UIManager::Instance().HidePanel<MsgPanel>();
//           });
//       }
//   };
//
// Template layout the base expects: the root carries the panel and a CanvasGroup (else one is
// added); its first child carries the other CanvasGroup (else one is added).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tw {

class CanvasGroup;
class GameObject;
class RectTransform;

class BasePanel : public Component {
public:
    bool OpenButtnAnime = false;
    float fadeTime = 1.0f; // seconds of each button's pop-in
    Ref<RectTransform> rectTransform;
    Ref<RectTransform> formTransForm; // scaled on pop-in, slid and shrunk on fade-out, inset
    bool IsPortrait = false;
    std::vector<Ref<GameObject>> buttons;
    Ref<CanvasGroup> canvasGroup;      // on the first child
    Ref<CanvasGroup> panelCanvasGroup; // on the root
    std::function<void()> hideCellBack;

    static constexpr float kFadeInTime = 0.3f;
    static constexpr float kFadeOutTime = 0.5f;
    static constexpr float kSlideTime = 0.5f;
    static constexpr float kShrinkTime = 0.3f;
    static constexpr float kSlideY = -1100.0f;

    // Wires the panel's buttons and host callbacks; runs once, before the panel's first frame.
    virtual void Init() = 0;
    virtual void ShowPanel();
    // Fades out, then runs `callback` (UIManager's destroys the panel).
    virtual void HidePanel(std::function<void()> callback);

    void PanelFadeIn();
    void PanelFadeOut();
    // A fade-out is running: the panel is on its way out (its buttons no longer count as open).
    bool hiding() const { return fadeOut_.IsActive(); }

    int32_t safeHeight() const { return hight; }
    int32_t safeWidth() const { return width; }

    // Creation steps: the alpha groups and the request for the host's safe size. A panel that
    // overrides Awake calls this first.
    void Awake() override;
    // The first-frame hook: Init, then ButtonsAnime.
    void Start() final;

protected:
    void ButtonsAnime();
    // For a show without the pop-in: ends any show or hide still running (a hide's callback is
    // dropped) and puts the panel back in full view.
    void ShowAtOnce();
    void ApplySafeSize(int32_t s);

    int32_t hight = 0;
    int32_t width = 0;

private:
    void KillFades();

    Sequence pop_;
    Tween fadeFirst_, fadeRoot_, slide_, shrink_;
    Sequence fadeOut_;
};

} // namespace tw
