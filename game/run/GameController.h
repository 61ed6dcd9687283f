#pragma once
// GameController: the run controller of the run scene, on the object named "GameController". At
// scene load it activates the chosen boat and shows the stored control choice; it starts the run,
// does the end-of-run bookkeeping the boat hands over after a crash (last and best score, the gem
// revive offer at 3, 6 and 9 gems), revives for gems, restarts, pauses, and owns the control-type
// and audio switches.
//
//   gc.StartTheGame();                                  // the main menu's play button
//   gc.EnableDisableEndPanel(EndPanel::Over, boat.score, boat.coins);   // the boat, 1 s after a crash
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/run/BoatStatus.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace tw {

class Animator;
class BoatControllers;
class Button;
class Image;
class RunHold;
class ScrollController;
class SmoothFollow;
class Text;

// What the end-of-run strip shows: the scores (Over) or, when a gem revive is offered, the offer.
enum class EndPanel { Over, Revive };

class GameController : public Component {
public:
    GameController();
    ~GameController() override;

    glm::vec4 waterColor{0.0f, 0.0f, 1.0f, 1.0f}; // fade colour of Restart
    Ref<Animator> uiAnimator;                     // end-of-run interface: triggers "Over", "Reset"
    Ref<Text> bestText;
    Ref<Text> scoreText;
    Ref<Text> coinText;      // required for the bookkeeping, never written
    Ref<Text> gemText;       // required for the bookkeeping, never written
    Ref<Text> gemReviveText; // the gem revive offer exists only when this label is present
    Ref<Image> tiltControlIndicator;
    Ref<Image> tapControlIndicator;
    Ref<Image> soundBTN;
    std::string soundON;  // sprite name
    std::string soundOFF; // sprite name
    Ref<Button> gemReviveButton;
    Ref<GameObject> revivePanel;
    Ref<GameObject> overPanel;
    Ref<BoatControllers> currentBoat; // the boat writes itself here at creation
    Ref<SmoothFollow> cameraScript;
    Ref<ScrollController> scrollController;

private:
    int coins = 0;
    std::unique_ptr<RunHold> pauseHold_; // Pause's hold on the run
    int timesSaved = 0;                  // crashes counted for the gem revive offer; never above 3
    bool gemOfferOpen_ = false;          // this crash's gem offer was made and not yet taken

public:
    std::vector<Ref<GameObject>> allBoats; // every boat of the scene, inactive; by "SelectedBoat"

    void Awake() override; // scene load
    void Update() override;

    void StartTheGame();
    void EnableDisableEndPanel(EndPanel state, float score, int coins);
    // Pays this crash's gem offer and revives the boat; nothing when the offer is gone, the boat's
    // revive has begun by another way, or the balance no longer covers the price.
    void ReviveWithGems();
    void Restart(); // hides the run-over panel and fades into the same scene
    void Pause();   // holds the run; a second Pause changes nothing
    void UnPause(); // gives the hold back; nothing without a Pause
    void ChangeControlType(int type);
    void SwitchAudio();
    void SwitchAudioVisual();
    void SetCoinValue(int currentCoins);
    void AddCoins();
    void Buy();
    void Leaderboard();
    void Rate();

    int runCoins() const { return coins; }
    int crashesCounted() const { return timesSaved; }
    // The current boat's state for `dump boat`; idle and zero without a boat.
    void FillBoatStatus(BoatStatus& out) const;

private:
    void SetControlVisual();
    void ActivateSelectedBoat();
    void KeepControlChoice();
    void OfferGemRevive(EndPanel& state);
    float StoreScores(float score);
};

} // namespace tw
