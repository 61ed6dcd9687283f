#pragma once
// WebStorage: a folder of the page's file system kept in the browser's persistent storage
// (IndexedDB, WebStorage.js). Mount takes the folder for this page (another page that owns it is
// asked to let go only when the player says so), copies the stored files in before the game opens
// them; Flush copies what changed back out, and the store calls it after every save. A stored entry
// that cannot be read is kept aside and the rest loads, so the store's own recovery runs on it.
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
    // not be read (private mode, storage off, a database of a newer build): the game then starts
    // from an empty folder, which is never written over the stored one.
    static void Mount(const char* dir, void (*ready)(bool restored));
    static void Flush();
};

} // namespace tw
