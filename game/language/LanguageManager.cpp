#include "game/language/LanguageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/language/DeviceLocales.h"
#include "game/language/LanguageImageComponent.h"
#include "game/language/LanguageTextComponent.h"

namespace tw {
namespace {
// The language subtag of a locale name: "zh" of "zh_TW", "zh-Hant-TW" or "zh_CN.UTF-8".
std::string LanguageCode(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return code;
}
} // namespace

Language LanguageManager::LanguageForLocales(const std::vector<std::string>& locales) {
    if (locales.empty()) return Language::English;
    return LanguageCode(locales.front()) == "zh" ? Language::Chinese : Language::English;
}

void LanguageManager::Awake() {
    if (isLoad) {
        tw::Destroy(&gameObject());
        return;
    }
    isLoad = true;
    inCharge_ = true;
    World& world = gameObject().world();
    world.DontDestroyOnLoad(gameObject());
    mLanguage = LanguageForLocales(DeviceLocales());
    world.sceneLoaded.Add(this, [](const std::string&) { ChangLanguge(); });
}

// Only a world torn down ends the manager in charge; a new world may then have its own.
void LanguageManager::OnDestroy() {
    if (inCharge_) isLoad = false;
}

void LanguageManager::ChangLanguge() {
    Log::Info(std::string(LanguageName(mLanguage)) + "=======================");
    if (!World::HasCurrent()) return;
    const World& world = World::Current();
    for (LanguageImageComponent* image : world.FindObjectsOfType<LanguageImageComponent>(true))
        image->ChangLanguage(mLanguage);
    for (LanguageTextComponent* text : world.FindObjectsOfType<LanguageTextComponent>(true))
        text->ChangLanguage(mLanguage);
}

} // namespace tw
