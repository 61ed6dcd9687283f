#pragma once
// What a player and the host see of the panels, shared by the menu and run fixtures.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/host/ScriptedHost.h"
#include "game/ui/BKMusic.h"

#include <string>
#include <vector>

namespace tw::test {

// "method text" of the host commands since the last call, without the safe-size requests every
// new panel makes.
inline std::vector<std::string> HostCommandsSeen(ScriptedHost& host) {
    std::vector<std::string> out;
    for (const HostCommand& c : host.TakeCommands())
        if (c.method != "onChannelInfo") out.push_back(c.method + " " + c.text);
    return out;
}

// The clips of the one-shot interface sounds playing now.
inline std::vector<std::string> SoundsPlaying(World& world) {
    std::vector<std::string> out;
    for (GameObject* go : world.FindGameObjectsWithTag(BKMusic::kTempTag))
        if (auto* s = go->GetComponent<AudioSource>(); s && s->clip) out.push_back(s->clip->name);
    return out;
}

} // namespace tw::test
