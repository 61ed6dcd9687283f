#pragma once
// LanguageManager: picks the language once from the device's locales and, after every scene load,
// switches every language-aware text and image to it. The first manager survives scene changes; a
// later one (a scene that also holds a manager) destroys its own object.
//
//   obj.AddComponent<tw::LanguageManager>();                 // in the first scene
//   text.text = tw::LanguageManager::mLanguage == tw::Language::Chinese ? "开始" : "Start";
#include "engine/core/Component.h"
#include "game/language/Language.h"

#include <string>
#include <vector>

namespace tw {

class LanguageManager : public Component {
public:
    static inline Language mLanguage = Language::English;
    static inline bool isLoad = false; // a manager is in charge

    // Applies mLanguage to every language component in the world, shown or hidden: images first,
    // then texts.
    static void ChangLanguge();
    // Chinese when the most preferred locale is Chinese (Simplified or Traditional), else English.
    static Language LanguageForLocales(const std::vector<std::string>& locales);

    void Awake() override;
    void OnDestroy() override;

private:
    bool inCharge_ = false;
};

} // namespace tw
