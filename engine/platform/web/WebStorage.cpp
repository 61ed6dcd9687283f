/*
 * Keeps a folder in step with the browser's IndexedDB storage through Emscripten's asynchronous
 * FS.syncfs. Mount stores the callback in g_ready and starts the read, and the JavaScript side
 * reports back through the exported C functions. Flush writes the other way and does nothing until
 * mounting has created Module.twStorage.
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
    // Cleared before the call, so the callback runs once per Mount and may itself call Mount
    // again.
    if (auto ready = g_ready) {
        g_ready = nullptr;
        ready(ok != 0);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void tw_web_storage_flush_failed(const char* why) {
    tw::Log::Warning(std::string("web: the profile could not be written to the browser's storage (") + why +
                     ")");
}

// clang-format off
EM_JS(void, tw_web_storage_mount, (const char* dir), {
    var path = UTF8ToString(dir);
    function done(err) {
        var why = err ? String(err.message || err) : "";
        Module.ccall("tw_web_storage_mounted", null, ["number", "string"], [err ? 0 : 1, why]);
    }
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        // Here the callback runs before Mount returns, and with no twStorage set, later flushes do
        // nothing.
        done(e);
        return;
    }
    Module.twStorage = {running: false, again: false};
    FS.syncfs(true, done);
});

EM_JS(void, tw_web_storage_flush, (), {
    var s = Module.twStorage;
    if (!s) return;
    if (s.running) { s.again = true; return; }
    s.running = true;
    FS.syncfs(false, function step(err) {
        if (err) Module.ccall("tw_web_storage_flush_failed", null, ["string"], [String(err.message || err)]);
        // `again` is a flag, not a count: three requests during one pass lead to a single further
        // pass, which picks up all their changes.
        if (s.again) {
            s.again = false;
            FS.syncfs(false, step);
            return;
        }
        s.running = false;
        // Reached only when no further pass is due, whether or not the last one failed.
        if (Module.onStorageFlushed) Module.onStorageFlushed();
    });
});
// clang-format on

namespace tw {

void WebStorage::Mount(const char* dir, void (*ready)(bool restored)) {
    g_ready = ready;
    tw_web_storage_mount(dir);
}

void WebStorage::Flush() { tw_web_storage_flush(); }

} // namespace tw
