#pragma once
// HeadlessLoop: the game without a window and without a script. Steps frames of 1/60 s at the pace
// of real time until SIGINT or SIGTERM (or the host asks to quit), then saves the store. Make it
// before the game starts, so a signal that arrives while the game starts up is not lost.
//
//   tw::HeadlessLoop loop;         // catches SIGINT and SIGTERM from here on
//   game.Start(error);
//   return loop.Run(game);         // 0 once told to stop
#include <csignal>

namespace tw {

class GameApp;

class HeadlessLoop {
public:
    HeadlessLoop();  // installs the handlers
    ~HeadlessLoop(); // puts the previous ones back
    HeadlessLoop(const HeadlessLoop&) = delete;
    HeadlessLoop& operator=(const HeadlessLoop&) = delete;

    int Run(GameApp& game);
    // True once SIGINT or SIGTERM has arrived.
    static bool StopRequested();

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

} // namespace tw
