#pragma once
// SessionRecorder: writes a session as a driver script that replays it (`--record FILE`).
//
//   auto rec = SessionRecorder::Open("bug.script", error);   // null with `error`: cannot write there
//   rec->WriteHeader(header);            // replay options, the clock, the stored values
//   rec->BeginFrame();  world.Step(dt);  rec->EndFrame(dt);
//   rec->Command("click MainPanel/playOneBtn");               // between frames
//
// It keeps what the game took from outside: each frame's input events as the InputSystem applied
// them (events that came from outside the frame: a window, the driver; what the game queued for
// itself, the autopilot's steering, it makes again on replay; a frame's tilt once, its last change),
// the host's replies as the bridge took them, the wall clock whenever it is not where the replay's
// clock would be, the frame's real time as `step DT`, and the driver's commands that act between
// frames. The host is replayed
// scripted and held (`host video hold`): every reply comes from the recording, in the same frame.
// Each frame is flushed, so a crash or a kill leaves a replayable beginning. A write that fails
// logs one line and ends the recording; the game goes on.
#include "engine/core/WallClock.h"
#include "engine/input/InputObserver.h"
#include "game/host/HostTransport.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>

namespace tw {

class SessionRecorder : public InputObserver {
public:
    struct Header {
        uint64_t seed = 1;
        int width = 540, height = 960;
        std::string lang;     // "zh" or "en", as the game chose it
        std::string platform; // android, web or desktop
        bool autopilot = false;
    };

    // Opens (truncates) `path` for writing; null with `error` when it is a folder or not writable.
    static std::unique_ptr<SessionRecorder> Open(const std::string& path, std::string& error);
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // The replay's options as the first line ("#! ..."), then the clock and every stored value.
    void WriteHeader(const Header& header);
    void BeginFrame();
    void EndFrame(double realSeconds);
    // A driver line that acted between frames, as it should be replayed.
    void Command(const std::string& line);
    // A reply the bridge took from the host (in this frame).
    void HostReplyTaken(const HostReply& reply);
    void OnInputApplied(const InputEvent& event) override;
    // The process is about to end at once: what was recorded reaches the file.
    void Flush();

    bool writing() const { return file_ != nullptr; }

private:
    SessionRecorder(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    void SyncClock();
    void NoteOutsideEvents(bool outside);
    void StoreValues();
    void Write(const std::string& text);
    void Fail();

    std::FILE* file_;
    std::string path_;
    std::string frame_;            // this frame's events and replies, written before its `step`
    std::string tilt_;             // this frame's last tilt that changed the acceleration, written last
    glm::vec3 acceleration_{0.0f}; // as the input system holds it after the events so far
    std::deque<bool> outside_;     // per queued input event: did it come from outside a frame
    DateTime expected_;            // what the replay's clock reads now
};

} // namespace tw
