#pragma once
// Names of the generated UI kit sprites (Image.sprite = tw::sprites::Panel). Every one is painted
// in code on first use (SpriteLibrary); sizes are in reference-canvas pixels (1080×1920), so a
// sprite drawn at its own size looks right on the reference canvas. "Sliced" sprites carry
// nine-slice borders; draw them with Image::Sliced at any size.
namespace tw::sprites {

// Panels and plain shapes (white-ish, tint with Image.color).
inline constexpr const char* Panel = "panel";              // 192², rounded white card, border, soft shadow; sliced 64
inline constexpr const char* PanelHeader = "panel_header"; // 192×128, rounded ribbon (orange) for titles; sliced
inline constexpr const char* Pill = "pill";                // 128×64, dark translucent capsule for HUD counters; sliced
inline constexpr const char* White = "white";              // 8², plain white (plain rectangles)
inline constexpr const char* Rounded = "rounded";          // 64², white, corner radius 20; sliced 24
inline constexpr const char* Circle = "circle";            // 128², white disc
inline constexpr const char* Glow = "glow";                // 128², soft white radial glow
inline constexpr const char* Shade = "shade";              // 8², black at 60% (full-screen dimmer behind popups)

// Buttons (coloured; sliced, so any width and height). The face has a darker lip at the bottom.
inline constexpr const char* ButtonPrimary = "button_primary";     // 192×160, orange
inline constexpr const char* ButtonSecondary = "button_secondary"; // 192×160, blue
inline constexpr const char* ButtonGreen = "button_green";         // 192×160, green
inline constexpr const char* ButtonGrey = "button_grey";           // 192×160, grey (disabled look)
inline constexpr const char* ButtonClose = "button_close";         // 128², red disc with a white cross

// Currency and stamina icons (coloured).
inline constexpr const char* IconCoin = "icon_coin";       // 128²
inline constexpr const char* IconGem = "icon_gem";         // 128²
inline constexpr const char* IconStamina = "icon_stamina"; // 128², lightning bolt

// Slider and loading bar (sliced).
inline constexpr const char* SliderTrack = "slider_track"; // 128×64
inline constexpr const char* SliderFill = "slider_fill";   // 128×64, green
inline constexpr const char* SliderKnob = "slider_knob";   // 96²
inline constexpr const char* LoadingBack = "loading_back"; // 128×64, dark capsule with a light rim
inline constexpr const char* LoadingFill = "loading_fill"; // 128×64, cyan, inset to sit inside loading_back

// White symbols with a faint shadow (96²), tint them as needed.
inline constexpr const char* IconPause = "icon_pause";
inline constexpr const char* IconPlay = "icon_play";
inline constexpr const char* IconHome = "icon_home";
inline constexpr const char* IconRestart = "icon_restart";
inline constexpr const char* IconSettings = "icon_settings";
inline constexpr const char* IconSoundOn = "icon_sound_on";
inline constexpr const char* IconSoundOff = "icon_sound_off";
inline constexpr const char* IconVideo = "icon_video";
inline constexpr const char* IconStar = "icon_star";
inline constexpr const char* IconCheck = "icon_check";
inline constexpr const char* IconLock = "icon_lock";
inline constexpr const char* IconGift = "icon_gift";
inline constexpr const char* IconTilt = "icon_tilt";
inline constexpr const char* IconTap = "icon_tap";
inline constexpr const char* IconShield = "icon_shield";
inline constexpr const char* IconMagnet = "icon_magnet";

} // namespace tw::sprites
