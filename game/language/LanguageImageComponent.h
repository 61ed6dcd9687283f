#pragma once
// LanguageImageComponent: gives the Image on its own object the Chinese or English sprite. It
// changes when LanguageManager::ChangLanguge runs, after each scene load.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/language/Language.h"

#include <string>

namespace tw {

class Image;

class LanguageImageComponent : public Component {
public:
    Ref<Image> mImage; // found on this object when first needed
    std::string ChineseSprite;
    std::string EnglishSprite;

    void ChangLanguage(Language language);
};

} // namespace tw
