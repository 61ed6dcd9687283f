#pragma once
// The UI's authored content: the shared canvas, the loading and start panels, the scenes of the
// way into the run ("LoadChangeScene" first, then "Logo"; or "StartScene"; and the loading scenes
// "LoadScene" and "LoadHomeScene"), the game's own sprites and the automation bindings of the
// canvas and the sound player. The app calls RegisterUiContent once at start-up.
namespace tw {

// The panels' shared canvas draws above the scenes' own canvases (the logo screen).
inline constexpr int kPanelCanvasOrder = 10;
// The run scene's own canvas with its end-of-run strip draws above the panels (the lost panel's
// shade must not cover the strip's controls).
inline constexpr int kRunCanvasOrder = kPanelCanvasOrder + 10;

void RegisterUiContent();

// The parts of RegisterUiContent.
void RegisterUiTemplates();
void RegisterUiScenes();
void RegisterUiAutomation();

} // namespace tw
