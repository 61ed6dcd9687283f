#pragma once
// WebStorage: a folder of the page's file system kept in the browser's persistent storage
// (Emscripten's IndexedDB file system). Mount copies the stored files in before the game opens
// them; Flush copies the folder back out, and the store calls it after every save.
//
//   tw::WebStorage::Mount("/tidewake", [](bool restored) { StartGame(); });
//   tw::Store::Instance().SetFlushHook(tw::WebStorage::Flush);
//
// Flushes run one at a time; one asked for while another is running follows it, so the last state
// always reaches the browser's storage.
namespace tw {

class WebStorage {
public:
    // `ready` runs once the stored files are in DIR; with false when the browser's storage could
    // not be read (private mode, storage off): the game then starts from an empty folder.
    static void Mount(const char* dir, void (*ready)(bool restored));
    static void Flush();
};

} // namespace tw
