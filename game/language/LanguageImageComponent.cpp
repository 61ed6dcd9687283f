/*
 * Looks up the Image on first use, keeps the reference for later language changes, and does
 * nothing without one.
 */
#include "game/language/LanguageImageComponent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace tw {

void LanguageImageComponent::ChangLanguage(Language language) {
    if (!mImage) mImage = GetComponent<Image>();
    if (Image* image = mImage.get()) image->sprite = language == Language::Chinese ? ChineseSprite : EnglishSprite;
}

} // namespace tw
