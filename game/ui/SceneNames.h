#pragma once
// SceneNames: every scene the game loads by name, spelled once here. Registering, loading and
// fading all go through these constants.
//
//   tw::World::Current().LoadScene(tw::Scenes::LoadHome);   // "LoadHomeScene"
//   tw::Initiate::Fade(tw::Scenes::Run, {0, 0, 0, 1}, 2.0f); // "Game"
namespace tw::Scenes {

inline constexpr const char* Bootstrap = "LoadChangeScene"; // the first scene: loads "Logo" at once
inline constexpr const char* Logo = "Logo";                 // the logo, fading into the run scene
inline constexpr const char* Start = "StartScene";          // the other way in: a start panel with a bar
inline constexpr const char* Run = "Game";                  // the run scene, which is also the home screen
inline constexpr const char* LoadRun = "LoadScene";         // a loading bar, then the run scene (restart)
inline constexpr const char* LoadHome = "LoadHomeScene";    // a loading bar, then the home screen
inline constexpr const char* Shop = "Buy";                  // the boat selection screen

} // namespace tw::Scenes
