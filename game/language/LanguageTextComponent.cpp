#include "game/language/LanguageTextComponent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/language/LanguageManager.h"

namespace tw {
namespace {
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}
} // namespace

void LanguageTextComponent::OnEnable() {
    // Each entry sees the text as the earlier entries left it.
    for (size_t i = 0; i < TextArr.size(); ++i)
        if (ChineseText == TextArr[i]) ChineseText = TextArr2[i];
    ChangLanguage(LanguageManager::mLanguage);
}

void LanguageTextComponent::ChangLanguage(Language language) {
    if (!mText) mText = GetComponent<Text>();
    Text* text = mText.get();
    if (!text) return;
    const std::string& chosen = language == Language::Chinese ? ChineseText : EnglishText;
    if (chosen.empty()) return; // a template without this language's text keeps what it shows
    text->text = WithLineBreaks(chosen);
}

std::string LanguageTextComponent::WithLineBreaks(std::string text) {
    ReplaceAll(text, "\\n", "\n");
    ReplaceAll(text, "*", "\n");
    return text;
}

} // namespace tw
