/*
 * Forwards pointer down, up and enter to the matching events, dropping the pointer details.
 */
#include "game/run/GameButton.h"

namespace tw {

void GameButton::OnPointerDown(const PointerEvent&) { onPointerDown.Invoke(); }
void GameButton::OnPointerUp(const PointerEvent&) { onPointerUp.Invoke(); }
void GameButton::OnPointerEnter(const PointerEvent&) { onPointerEnter.Invoke(); }

} // namespace tw
