#pragma once
// ComingSoon: what an entrance does while the screen it leads to is not in this build — a short
// message instead of a panel or a scene that does not exist.
//
//   tw::ComingSoon::ShowPanel(tw::Panels::Turn);     // the panel, or the message without it
//   if (!tw::ComingSoon::HasScene(tw::Scenes::Shop)) tw::ComingSoon::ShowShopTip();
#include <string>
#include <string_view>

namespace tw {

class ComingSoon {
public:
    static bool HasPanel(std::string_view panelName); // its template "UI/<name>" is registered
    static bool HasScene(const std::string& scene);
    // Shows the panel through the panel manager, or the message when its template is missing.
    static void ShowPanel(std::string_view panelName);
    static void ShowTip();     // "Coming soon!"
    static void ShowShopTip(); // the boat shop opens soon
};

} // namespace tw
