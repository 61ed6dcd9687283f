#pragma once
// LanguageTextComponent: drives the Text on its own object with the Chinese or English text the
// template gives it. Whenever it is enabled it corrects a few Chinese words (TextArr -> TextArr2)
// and shows the text for the current language; "\n" (backslash, n) and "*" break lines.
//
//   auto& lt = label.AddComponent<tw::LanguageTextComponent>();
//   lt.ChineseText = "开始游戏"; lt.EnglishText = "Start*Game";
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/language/Language.h"

#include <array>
#include <string>

namespace tw {

class Text;

class LanguageTextComponent : public Component {
public:
    Ref<Text> mText; // found on this object when first needed
    std::string ChineseText;
    std::string EnglishText;
    std::array<std::string, 6> TextArr{"对", "不", "加载", "戏", "附件", "范围"};
    std::array<std::string, 6> TextArr2{"确定", "取消", "加载中", "开始", "配件", "开始射击"};

    void OnEnable() override;
    void ChangLanguage(Language language);

    // "\n" (two characters) and then "*" each become a line break.
    static std::string WithLineBreaks(std::string text);
};

} // namespace tw
