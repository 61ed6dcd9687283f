#pragma once
// The run scene "Game": the river course with its segments, the water (or lava) surface, the
// selectable boats, the follow camera, the run controller "GameController" and its end-of-run
// interface, and its start-up MenuScene. It opens idle at the home screen: the boat bobs and
// nothing moves until the main menu's play button calls `GameController.StartTheGame`.
//
//   RegisterRunContent();              // templates and the scene, once at start-up
//   world.LoadScene(Scenes::Run);
namespace tw {

// Registers the pickup, effect and challenge piece templates and the scene "Game".
void RegisterRunContent();
// Builds the scene's objects into the current world (the registered scene builder).
void BuildRunScene();

} // namespace tw
