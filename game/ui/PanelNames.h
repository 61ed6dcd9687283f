#pragma once
// PanelNames: every panel by the name the panel manager knows it by (its class name, its template
// "UI/" + name), spelled once here. A panel class takes its kPanelName from this table, and code
// below the panel's own library (the run, the menus opening a reward panel, the scene start-ups)
// shows, hides and finds it by this name.
//
//   tw::UIManager::Instance().ShowPanel(tw::Panels::Brawn);   // "BrawnPanel", without its class
namespace tw::Panels {

// game/ui
inline constexpr const char* Load = "LoadPanel";
inline constexpr const char* Start = "StartPanel";
inline constexpr const char* Msg = "MsgPanel";
// game/menus
inline constexpr const char* Main = "MainPanel";
inline constexpr const char* Game = "GamePanel";
inline constexpr const char* Pause = "PausePanel";
inline constexpr const char* Lost = "LostPanel";
inline constexpr const char* Setting = "SettingPanel";
inline constexpr const char* Exit = "ExitPanel";
inline constexpr const char* Logout = "LogoutPanel";
inline constexpr const char* Sidebar = "SidebarPanel";
inline constexpr const char* Tips = "TipsPanel";
// game/rewards
inline constexpr const char* Brawn = "BrawnPanel";
inline constexpr const char* GetCoins = "GetCoinsPanel";
inline constexpr const char* Sign = "SignPanel";
inline constexpr const char* Turn = "TurnPanel";
inline constexpr const char* Gird = "GirdPanel";
inline constexpr const char* FD = "FDPanel";        // the prop game
inline constexpr const char* FDY = "FDYPanel";      // the bag rain
inline constexpr const char* RainLayer = "FDYRain"; // not a panel: the canvas the rain's bags fall on
// game/run
// Not a panel: the run-over strip on the run's canvas, which panels opening over a run's end keep
// clear of and whose buttons the run-over panel's keys reach.
inline constexpr const char* EndOfRunStrip = "EndOfRun";

} // namespace tw::Panels
