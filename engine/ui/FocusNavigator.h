#pragma once
// FocusNavigator: a focus for keys and a gamepad over the buttons of one part of the UI (a panel,
// a screen), chosen by their place on screen. A direction moves it to the nearest button that
// way; a press presses the focused button as a tap on it would. Shown, the focus is a pulsing ring
// drawn over its button in the overlay pass. Knows nothing of keys: the caller maps its input to
// directions and presses, and says where the focus starts.
//
//   tw::FocusNavigator nav;                         // kept by a component
//   GameObject* roots[] = {&panel};
//   nav.Refresh(roots);                             // each frame: whose buttons are candidates
//   if (!nav.focused()) nav.Focus(start);           // start, or after the focused button went
//   if (rightPressed) nav.Move(tw::FocusNavigator::Direction::Right);
//   if (returnPressed) nav.PressFocused();
//   void OnGUI(tw::Overlay& o) override { nav.Draw(o, tw::Time::unscaledTime()); }
//
// Pointers it returns are valid until the next Refresh (or the end of the frame).
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

#include <span>
#include <vector>

namespace tw {

class Button;
class GameObject;
class Overlay;

class FocusNavigator {
public:
    enum class Direction { Left, Right, Up, Down };

    // The candidate nearest to `from` in `direction`, or -1. Rectangles are top-left screen
    // pixels. A candidate counts when its centre lies beyond from's centre that way, farther than
    // the gap between the two across the direction (0 when they overlap across); the nearest has
    // the least distance along plus twice that gap, ties going to the centre closer across, then
    // to the first. When none is that way, the nearest whose centre lies past from's edge counts
    // (the only button to the right, well below, is still "right").
    static int Nearest(const Rect& from, std::span<const Rect> candidates, Direction direction);

    // Appends the buttons under `root` (itself included) that a player can press now, in tree
    // order: active, enabled and interactable, taking the pointer, with an area (not shrunk to
    // nothing), not faded out.
    static void Gather(const GameObject& root, std::vector<Button*>& out);
    // Presses `button` as a tap on its centre would: pointer down, up and click on the handlers of
    // its object. False, and nothing happens, when it is not interactable.
    static bool Press(Button& button);

    // The candidates for this frame: the buttons under `roots`. The focus stays on its button
    // while that is one of them, else it is cleared (lastRect keeps where it was).
    void Refresh(std::span<GameObject* const> roots);
    const std::vector<Button*>& candidates() const { return candidates_; }

    Button* focused() const;
    // Focuses `button` (null clears the focus); it should be one of the candidates.
    void Focus(Button* button);
    // Moves the focus to the nearest candidate that way; false (the focus stays) when there is none.
    bool Move(Direction direction);
    bool PressFocused();
    // Where the focus was last: the screen rectangle of the focused button at the last Refresh.
    Rect lastRect() const { return last_; }
    bool hasLastRect() const { return hasLast_; }

    // The ring: drawn only while shown and while a button has the focus.
    bool shown() const { return shown_; }
    void SetShown(bool shown) { shown_ = shown; }
    void Draw(Overlay& overlay, double realSeconds) const;

    static Rect ScreenRectOf(const Button& button);

private:
    std::vector<Button*> candidates_;
    std::vector<Rect> rects_;
    Ref<Button> focus_;
    Rect last_;
    bool hasLast_ = false;
    bool shown_ = false;
};

} // namespace tw
