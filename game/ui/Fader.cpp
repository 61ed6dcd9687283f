#include "game/ui/Fader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Overlay.h"

#include <algorithm>

namespace tw {

void Fader::OnEnable() {
    listener_ = World::Current().sceneLoaded.Add(this, [self = Ref<Fader>(this)](const std::string&) {
        if (Fader* f = self.get()) f->isFadeIn = true;
    });
}

void Fader::OnDisable() {
    World::Current().sceneLoaded.Remove(listener_);
    listener_ = 0;
}

void Fader::OnGUI(Overlay& overlay) {
    if (!start) return;
    glm::vec4 c = fadeColor;
    c.a = std::clamp(alpha, 0.0f, 1.0f);
    overlay.DrawRect({0.0f, 0.0f, float(Screen::width()), float(Screen::height())}, c);

    // Game time: the goal lies past the end so the cover reaches it in finite time.
    const float goal = isFadeIn ? -0.1f : 1.1f;
    alpha += (goal - alpha) * std::clamp(fadeDamp * Time::deltaTime(), 0.0f, 1.0f);

    if (alpha >= 1.0f && !isFadeIn) {
        if (!loadRequested_) {
            loadRequested_ = true;
            if (World::HasScene(fadeScene)) {
                DontDestroyOnLoad(gameObject());
                World::Current().LoadScene(fadeScene);
            } else {
                World::Current().LoadScene(fadeScene); // says there is no such scene
                isFadeIn = true;                       // and the scene under the cover goes on
            }
        }
    } else if (alpha <= 0.0f && isFadeIn) {
        Destroy(&gameObject());
    }
}

} // namespace tw
