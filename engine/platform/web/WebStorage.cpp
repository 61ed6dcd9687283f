/*
 * Passes storage requests to the page's script: Mount keeps one callback and starts the mount,
 * whose completion returns through the exported C function and runs that callback, with false on
 * failure.
 */
#include "engine/platform/web/WebStorage.h"

#include "engine/core/Log.h"

#include <emscripten.h>
#include <string>

namespace {
void (*g_ready)(bool) = nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE void tw_web_storage_mounted(int ok, const char* why) {
    if (!ok)
        tw::Log::Warning(std::string("web: the browser's storage cannot be read (") + why +
                         "); the profile starts empty");
    // Cleared before the call, so a Mount made inside ready keeps its new callback, and a repeated
    // completion finds null.
    if (auto ready = g_ready) {
        g_ready = nullptr;
        ready(ok != 0);
    }
}

// The storage itself is WebStorage.js (Module.twStorage), linked into the page before the game.
// clang-format off
EM_JS(void, tw_web_storage_mount, (const char* dir), {
    Module.twStorage.mount(UTF8ToString(dir), function(err) {
        var why = err ? String(err.message || err.name || err) : "";
        Module.ccall("tw_web_storage_mounted", null, ["number", "string"], [err ? 0 : 1, why]);
    });
});

EM_JS(void, tw_web_storage_flush, (), {
    if (Module.twStorage) Module.twStorage.flush();
});
// clang-format on

namespace tw {

void WebStorage::Mount(const char* dir, void (*ready)(bool restored)) {
    // Set first, so even a completion that arrives during the mount call finds it.
    g_ready = ready;
    tw_web_storage_mount(dir);
}

void WebStorage::Flush() { tw_web_storage_flush(); }

} // namespace tw
