// Writes the seed inputs of every fuzz target into CORPUS/<target>/, each under a name that says
// what it is: valid inputs of every kind, near misses and edge values. Run it again after a format
// changes; the files it does not write (findings "finding-*", grown inputs "grown-*") stay.
//
//   build/ci/fuzz/fuzz_make_seeds fuzz/corpus
#include "engine/core/Log.h"
#include "engine/store/Store.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Seeds = std::vector<std::pair<std::string, std::string>>; // file name, bytes

// A literal with its NUL bytes, all but the final one.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
    // N counts the terminator the compiler adds, so "\xFF\xD8\xFF\xD9" has N = 5 and gives 4
    // bytes. Passing the length keeps inner NULs; a string built from the bare pointer would end
    // at the first one, and "call\xff\x00Msg\nok" would shrink to 5 bytes.
    return std::string(text, N - 1);
}

// Never returns, and callers rely on that: Encode, for one, uses a surface right after its null
// test. std::exit does not unwind the stack, so main's final remove_all runs only when every step
// succeeded.
void Fail(const std::string& why) {
    std::fprintf(stderr, "fuzz_make_seeds: %s\n", why.c_str());
    std::exit(1);
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, with no error, so callers read only what they have just written and closed.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces files of the same name and touches no others, so a seed renamed in a list leaves its
// old file in the corpus until somebody deletes it.
void Write(const fs::path& dir, const Seeds& seeds) {
    fs::create_directories(dir);
    for (const auto& [name, bytes] : seeds) {
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // A failed open already puts the stream in a failed state and turns the write into a
        // no-op, so this one test covers both.
        if (!out) Fail("cannot write " + (dir / name).string());
    }
    std::printf("%s: %zu seeds\n", dir.c_str(), seeds.size());
}

// --- pictures ---------------------------------------------------------------------------------

// A small picture with a gradient, so the encoders have some detail to keep.
std::string Encode(int w, int h, Uint32 format, bool jpeg, int quality = 90) {
    // RGBA32 names the byte order in memory, not a packed integer layout, so px[0] to px[3] below
    // are red, green, blue and alpha on any endianness.
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!rgba) Fail(SDL_GetError());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stepped by pitch, which is in bytes and may be larger than w * 4 when SDL
            // pads them.
            auto* px = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            // A ramp from 0 to 255 across the width: w = 4 gives 0, 85, 170, 255. A picture one
            // pixel wide divides by 1 instead of 0 and gets 0; the height below works the same
            // way.
            px[0] = Uint8(x * 255 / (w > 1 ? w - 1 : 1));
            px[1] = Uint8(y * 255 / (h > 1 ? h - 1 : 1));
            // Blue alternates between 40 and 200 like a chessboard, which gives sharp edges next
            // to the smooth ramps.
            px[2] = Uint8((x + y) & 1 ? 200 : 40);
            // Only the top row is opaque, so a picture one row high has no transparency at all,
            // while 4x3 has both kinds of pixel.
            px[3] = Uint8(y == 0 ? 255 : 128);
        }
    // With the format already right, s is the same surface as rgba, not a copy. The frees below
    // test for that, or the surface would be freed twice.
    SDL_Surface* s = format == SDL_PIXELFORMAT_RGBA32 ? rgba : SDL_ConvertSurfaceFormat(rgba, format, 0);
    if (!s) Fail(SDL_GetError());
    // A memory stream cannot grow, so the buffer must hold the whole encoded file from the start.
    // The 4096 covers headers and tables, which outweigh the pixels in pictures this small: 1x1
    // gets 4104 bytes, 16x16 gets 6144.
    std::vector<char> buf(size_t(w) * size_t(h) * 8 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), int(buf.size()));
    // The 0 tells SDL_image not to close the stream, because its position is still needed on the
    // next line. Quality matters to the JPEG encoder only.
    const int rc = jpeg ? IMG_SaveJPG_RW(s, rw, 0, quality) : IMG_SavePNG_RW(s, rw, 0);
    // The encoder starts at offset 0, so the position it stops at is the length of the file. This
    // must be read before the close.
    const Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    if (s != rgba) SDL_FreeSurface(s);
    SDL_FreeSurface(rgba);
    // Judged only after the stream and surfaces are released; rc and size were saved for this. An
    // encoder that reports success but wrote nothing also counts as a failure.
    if (rc != 0 || size <= 0) Fail(std::string("cannot encode a picture: ") + IMG_GetError());
    return std::string(buf.data(), size_t(size));
}

std::string Png(int w, int h, Uint32 format = SDL_PIXELFORMAT_RGBA32) { return Encode(w, h, format, false); }
std::string Jpeg(int w, int h, int quality = 90) { return Encode(w, h, SDL_PIXELFORMAT_RGBA32, true, quality); }

// The PNG with another width and height in its header (the CRC is left as it was).
std::string WithDeclaredSize(std::string png, uint32_t w, uint32_t h) {
    // A PNG starts with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type,
    // so the width is at offset 16 and the height at 20, both big-endian. For example, 2049
    // becomes 00 00 08 01. The string must hold at least 24 bytes; it is taken by value, so the
    // caller's picture stays whole.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = char(w >> (24 - 8 * i));
        png[20 + i] = char(h >> (24 - 8 * i));
    }
    return png;
}

Seeds Pictures() {
    // The resized and cut variants all start from this one picture, so each differs from a valid
    // seed only in the part its name tells.
    const std::string png = Png(4, 3);
    // Literals with a NUL inside, such as the GIF, must go through Bytes. The cuts use substr,
    // which clamps its length: the 300 for the JPEG cuts something off only while the 8x8 encoding
    // is longer than that.
    return {
        {"png-rgba-1x1.png", Png(1, 1)},
        {"png-rgba-4x3.png", png},
        {"png-rgb-5x5.png", Png(5, 5, SDL_PIXELFORMAT_RGB24)},
        {"png-palette-8x2.png", Png(8, 2, SDL_PIXELFORMAT_INDEX8)},
        {"png-rgba-16x16.png", Png(16, 16)},
        {"png-declares-2049x1.png", WithDeclaredSize(png, 2049, 1)},
        {"png-declares-0x3.png", WithDeclaredSize(png, 0, 3)},
        {"png-declares-5x3.png", WithDeclaredSize(png, 5, 3)},
        {"png-declares-2048x2048.png", WithDeclaredSize(png, 2048, 2048)},
        {"png-cut-short.png", png.substr(0, png.size() / 2)},
        {"png-signature-only.png", png.substr(0, 8)},
        {"jpeg-1x1.jpg", Jpeg(1, 1)},
        {"jpeg-8x8.jpg", Jpeg(8, 8)},
        {"jpeg-17x3-q40.jpg", Jpeg(17, 3, 40)},
        {"jpeg-cut-short.jpg", Jpeg(8, 8).substr(0, 300)},
        {"jpeg-no-frame.jpg", Bytes("\xFF\xD8\xFF\xD9")},
        {"jpeg-bad-segment-length.jpg", Bytes("\xFF\xD8\xFF\xE0\xFF\xFF")},
        {"jpeg-fill-bytes.jpg", Bytes("\xFF\xD8\xFF\xFF\xFF\xD9")},
        {"gif.gif", Bytes("GIF89a\x01\x00\x01\x00\x00\x00\x00;")},
        {"text.txt", "none"},
    };
}

// --- host replies -----------------------------------------------------------------------------

std::string Nested(int depth) {
    // The string stays one closing brace short throughout the loop, and the return adds it. Depth
    // 1 gives {"mail":"x"} and depth 2 gives {"a":{"mail":"x"}}; the innermost object counts as a
    // level, and anything below 1 acts as 1.
    std::string s = "{\"mail\":\"x\"";
    for (int i = 1; i < depth; ++i) s = "{\"a\":" + s + "}";
    return s + "}";
}

Seeds HostReplies() {
    // Each reply is a kind, a newline and a body. The integer seeds pair the ends of the 32-bit
    // range with the values one past them, 2147483648 and -2147483649. Doubled backslashes in
    // channel-escapes reach the file as JSON escapes: a full surrogate pair in one field, a lone
    // half in the other. Pictures are appended as std::string, so their NUL bytes survive.
    return {
        {"msg.txt", "callMsg\nok"},
        {"msg-empty.txt", "callMsg\n"},
        {"msg-kind-only.txt", "callMsg"},
        {"fail.txt", "callFail\nno fill"},
        {"bool-true.txt", "callBool\ntrue"},
        {"bool-false.txt", "callBool\nfalse"},
        {"bool-upper.txt", "callBool\nTRUE"},
        {"channel-full.txt",
         "callChannel\n{\"channelName\":\"huawei_o_rpk\",\"mail\":\"m@x.cn\",\"moreGames\":true,\"ysclBtn\":"
         "false,"
         "\"showMail\":true,\"showAdIcon\":true,\"showExit\":true,\"showLogout\":false,\"showSideCard\":true,"
         "\"platform\":\"Android\",\"safeSize\":40,\"AGE\":12,\"entrance\":\"true_false_TRUE\",\"SCIauthor\":"
         "\"作者\","
         "\"SCInumber\":\"2026-0001\"}"},
        {"channel-one-field.txt", "callChannel\n{\"showExit\":true}"},
        {"channel-empty-object.txt", "callChannel\n{}"},
        {"channel-wrong-types.txt", "callChannel\n{\"channelName\":3,\"mail\":false,\"showExit\":\"yes\","
                                    "\"platform\":null,\"safeSize\":1.5,"
                                    "\"AGE\":\"12\",\"entrance\":[true],\"SCIauthor\":{}}"},
        {"channel-unknown-names.txt", "callChannel\n{\"channelName\":\"nope\",\"platform\":\"webgl\"}"},
        {"channel-int-edges.txt", "callChannel\n{\"safeSize\":-2147483648,\"AGE\":2147483647,\"x\":"
                                  "18446744073709551615,\"y\":-9223372036854775808}"},
        {"channel-int-over.txt", "callChannel\n{\"safeSize\":2147483648,\"AGE\":-2147483649,\"z\":1e400}"},
        {"channel-entrance-bad.txt", "callChannel\n{\"entrance\":\"true__false\"}"},
        {"channel-entrance-empty.txt", "callChannel\n{\"entrance\":\"\"}"},
        {"channel-escapes.txt", "callChannel\n{\"mail\":\"\\u00e9\\ud83d\\ude00\\n\\\"\",\"SCIauthor\":\"\\ud800\"}"},
        {"channel-duplicate-keys.txt", "callChannel\n{\"showExit\":true,\"showExit\":false}"},
        {"channel-depth-8.txt", "callChannel\n" + Nested(8)},
        {"channel-depth-9.txt", "callChannel\n" + Nested(9)},
        {"channel-deep-array.txt", "callChannel\n" + std::string(200, '[') + std::string(200, ']')},
        {"channel-array.txt", "callChannel\n[true]"},
        {"channel-null.txt", "callChannel\nnull"},
        {"channel-trailing.txt", "callChannel\n{\"showExit\":true} {}"},
        {"channel-truncated.txt", "callChannel\n{\"showExit\":tr"},
        {"channel-bad-utf8.txt", "callChannel\n{\"mail\":\"\xff\xfe\"}"},
        {"channel-not-json.txt", "callChannel\nshowExit=true"},
        {"operate.txt", "operate\nRandom props"},
        {"operate-chinese.txt", "operate\n随机道具"},
        {"operate-empty.txt", "operate\n"},
        {"operate-control.txt", "operate\nA\tB\x01"},
        {"picture-none.txt", "callImgArr\nnone"},
        {"picture-empty.txt", "callImgArr\n"},
        {"picture-png.txt", "callImgArr\n" + Png(2, 2)},
        {"picture-jpeg.txt", "callImgArr\n" + Jpeg(2, 2)},
        {"unknown-kind.txt", "callPicture\nnone"},
        {"unknown-kind-case.txt", "callmsg\nok"},
        {"unknown-kind-bytes.txt", Bytes("call\xff\x00Msg\nok")},
    };
}

// --- driver scripts ---------------------------------------------------------------------------

Seeds DriverScripts() {
    // In clock-set-wraps the year 4294969322 is 2^32 + 2026 and the second 4294967296 is 2^32, so
    // a parser that cut them to 32 bits would see the valid 2026 and 0. In the touch seeds 1e38
    // fits a float, while 1e300 fits only a double. The first script goes on after quit on purpose
    // of having a line there that follows it. In nul-bytes each \0 is followed by a letter, since
    // an octal digit would join the escape.
    return {
        {"every-command.script",
         "# every command once\nframes 2\nseconds 0.05\nstep 0.25\nclick MainPanel/playOneBtn\n"
         "touch down 10 20\ntouch move 11 21 1\ntouch up 1\ntilt 0.5\ntilt 0.1 -0.2 -0.9\nkey down "
         "LeftShift\n"
         "key up LeftShift\nhost video hold\nhost reply callChannel {\"showExit\": true}\nhost reply "
         "callMsg\n"
         "call GameController StartTheGame x y\nclock set 2026-03-14 12:00:00\nclock advance 3600\n"
         "store set TidewakeGems int 5\nstore set GameMusicValue float 0.5\nstore set checkDay string "
         "2026/3/14\n"
         "store save\ndump boat\nscreenshot a.png\nquit\nframes 5\n"},
        {"comments-blank-crlf.script", "  # indented comment\r\n\r\n\t\r\nframes 1\r\n#\nframes 1 # not a comment\n"},
        {"frames-edges.script", "frames 0\nframes 10000000x\nframes -1\n"},
        {"seconds-edges.script", "seconds 0\nseconds 1e-300\nseconds 100000.0000001\n"},
        {"step-nan.script", "step nan\n"},
        {"step-inf.script", "step inf\n"},
        {"step-hex.script", "step 0x10\n"},
        {"clock-set.script", "clock set 2024-02-29 23:59:59\nclock set 2023-02-29 00:00:00\n"},
        {"clock-set-odd.script", "clock set +2026-3-4 1:2:3\nclock set 2026-03-14 12:00:00x\n"},
        {"clock-set-overflow.script", "clock set 99999999999-01-01 00:00:00\n"},
        {"clock-set-wraps.script", "clock set 4294969322-03-14 12:00:00\nclock set 2026-03-14 12:00:4294967296\n"},
        {"clock-advance.script", "clock advance -1e9\nclock advance 1e9\nclock advance 1e10\n"},
        {"store-set.script", "store set K int -2147483648\nstore set K int 2147483647\nstore set K float "
                             "-0\nstore set K string  two  words \n"
                             "store set K string\nstore set K int 2147483648\n"},
        {"store-bad.script", "store set K double 1\n"},
        {"store-save.script", "store set K int 1\nstore save\n"},
        {"touch-edges.script", "touch down 1e38 -1e38 9\ntouch move 0 0 10\ntouch up\ntouch up 9 9\n"},
        {"touch-huge.script", "touch down 1e300 0\n"},
        {"tilt-edges.script", "tilt 16 -16 16\ntilt 16.0001\n"},
        {"key-bad.script", "key left Left\n"},
        {"host-bad.script", "host video maybe\n"},
        {"host-reply-spaces.script", "host reply   callMsg    a  b\t c  \n"},
        {"call-many-args.script",
         "call A B 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 "
         "34 35 "
         "36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60 61 62\n"},
        {"dump-bad.script", "dump\n"},
        {"app.script", "app background\napp foreground\napp kill\nframes 1\napp background now\n"},
        {"unknown.script", "jump 10\n"},
        {"no-newline.script", "frames 1"},
        {"nul-bytes.script", Bytes("frames 1\n\0frames 1\nfr\0ames 2\n")},
        {"vertical-tab.script", "frames\v1\nclick\fA\n"},
    };
}

// --- stored dates -----------------------------------------------------------------------------

Seeds StoredDates() {
    // Near misses sit beside the valid value they resemble: 2024 is a leap year but 1900 is not,
    // as a century must divide by 400, and year 10000 is one past the last four-digit one.
    // date-nul needs Bytes: it is 9 bytes long, and without the NUL it would be the plain date
    // 2026/3/1.
    return {
        {"datetime.txt", "2026/3/14 12:05:09"},
        {"datetime-padded.txt", "2026/03/04 02:05:09"},
        {"datetime-first.txt", "1/1/1 0:00:00"},
        {"datetime-last.txt", "9999/12/31 23:59:59"},
        {"datetime-leap.txt", "2024/2/29 23:59:59"},
        {"datetime-not-leap.txt", "1900/2/29 0:00:00"},
        {"datetime-hour-24.txt", "2026/3/14 24:00:00"},
        {"datetime-second-60.txt", "2026/3/14 23:59:60"},
        {"datetime-year-0.txt", "0/1/1 0:00:00"},
        {"datetime-5-digit-year.txt", "10000/1/1 0:00:00"},
        {"datetime-trailing.txt", "2026/3/14 12:05:09 "},
        {"datetime-leading.txt", " 2026/3/14 12:05:09"},
        {"datetime-dashes.txt", "2026-03-14 12:05:09"},
        {"datetime-signs.txt", "+2026/3/14 12:05:09"},
        {"datetime-cut.txt", "2026/3/14 12:05:"},
        {"date.txt", "2026/3/14"},
        {"date-padded.txt", "2026/03/04"},
        {"date-month-13.txt", "2026/13/1"},
        {"date-day-0.txt", "2026/1/0"},
        {"date-day-31.txt", "2026/4/31"},
        {"date-nul.txt", Bytes("2026/3/1\0")},
        {"empty.txt", ""},
    };
}

// --- store files ------------------------------------------------------------------------------

void Exec(sqlite3* db, const std::string& sql) {
    // Runs all the statements in the string in order and stops at the first that fails. SQLite may
    // leave the message null, hence the "?"; a message it does allocate is not freed, because Fail
    // ends the process.
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        Fail("sqlite: " + std::string(error ? error : "?") + " in " + sql);
}

// A database written directly, for files the store itself would never write.
std::string RawDatabase(const fs::path& work, const std::string& sql) {
    const fs::path file = work / "raw.sqlite";
    // Every call reuses the same file name. Without the removal, CREATE TABLE would meet the
    // previous call's tables, and page_size would come too late, as it has to be set before the
    // database gets its first page.
    fs::remove(file);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot create " + file.string());
    Exec(db, sql);
    // Must come before the read. In WAL mode new rows sit in a separate -wal file, and closing the
    // last connection moves them into the main file, whose header still says WAL. That is how
    // store-small-pages-wal-flag gets its row and its flag in one file.
    sqlite3_close(db);
    return ReadBytes(file);
}

// A file written by the store: FILL sets its values before the save and close.
template <class F>
std::string StoreFile(const fs::path& work, F fill) {
    const fs::path dir = work / "store";
    // The folder is shared by all calls, so it is emptied first; otherwise the game keys would
    // still be there when the edge values are saved.
    fs::remove_all(dir);
    {
        // The inner scope ends the store's life before the file is read below, so no open store is
        // still holding it.
        tw::Store store;
        if (!store.Open(dir)) Fail("cannot open a store in " + dir.string());
        fill(store);
        if (!store.Save()) Fail("cannot save the store");
    }
    return ReadBytes(dir / "prefs.sqlite");
}

// The store's table, in small pages so that mutations reach every part of the file.
const char* kSmallStore =
    "PRAGMA page_size=512; PRAGMA journal_mode=DELETE;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version=1;";

// Seeds come by two routes: StoreFile for what the store writes itself, RawDatabase for what it
// would not. Both work inside the given folder, which must exist, since SQLite does not create
// folders.
Seeds StoreFiles(const fs::path& work) {
    // Nothing is set, so the file holds just what opening and saving put there.
    const std::string empty = StoreFile(work, [](tw::Store&) {});
    const std::string game = StoreFile(work, [](tw::Store& s) {
        s.SetInt("TidewakeGems", 12);
        s.SetInt("TidewakeTestCoins", 340);
        s.SetFloat("TidewakeBestScore", 1234.5f);
        s.SetFloat("GameMusicValue", 1.0f);
        s.SetString("TestBrawnsTime", "2026/3/14 12:05:09");
        s.SetString("checkDay", "2026/3/14");
        s.SetInt("UnlockedBoat3", 1);
    });
    // Values that are easily lost on the way: NaN is not equal even to itself, -0.0f equals 0.0f
    // and differs only in its sign, and the empty string appears once as a value and once as a
    // key.
    const std::string edges = StoreFile(work, [](tw::Store& s) {
        s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        s.SetFloat("negzero", -0.0f);
        s.SetInt("min", std::numeric_limits<int32_t>::min());
        s.SetString("empty", "");
        s.SetString("", "empty key");
        s.SetString("utf8", "体力已达上限!");
    });
    // One row for each type number used with its matching value: 0 with an integer, 1 with a real,
    // 2 with text. The fourth row has type 1 with NULL, because SQLite has no NaN and stores NULL
    // in its place.
    const std::string small = RawDatabase(
        work, std::string(kSmallStore) + "INSERT INTO prefs VALUES('TidewakeGems',0,12),('GameMusicValue',1,0.5),"
                                         "('checkDay',2,'2026/3/14'),('nan',1,NULL);");
    return {
        {"store-empty.sqlite", empty},
        {"store-game-keys.sqlite", game},
        {"store-edge-values.sqlite", edges},
        {"store-small-pages.sqlite", small},
        {"store-small-pages-wal-flag.sqlite",
         RawDatabase(work, "PRAGMA page_size=512; PRAGMA journal_mode=WAL;"
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,"
                           " type INTEGER NOT NULL, value) WITHOUT ROWID;"
                           "PRAGMA user_version=1; INSERT INTO prefs VALUES('k',0,1);")},
        {"store-bad-rows.sqlite",
         RawDatabase(work, std::string(kSmallStore) +
                               "INSERT INTO prefs VALUES('text-as-int',0,'12'),('huge-int',0,1099511627776),"
                               "('blob',2,x'00ff'),('type-9',9,1),('float-as-int',1,3),('null-int',0,NULL);")},
        {"store-newer-schema.sqlite", RawDatabase(work, std::string(kSmallStore) + "PRAGMA user_version=2;")},
        {"store-version-0.sqlite", RawDatabase(work, std::string(kSmallStore) + "PRAGMA user_version=0;")},
        {"store-extra-table.sqlite", RawDatabase(work, std::string(kSmallStore) + "CREATE TABLE other(x);")},
        {"store-extra-index.sqlite",
         RawDatabase(work, std::string(kSmallStore) + "CREATE INDEX byType ON prefs(type);")},
        {"store-prefs-wrong-columns.sqlite",
         RawDatabase(work, "PRAGMA page_size=512; CREATE TABLE prefs(k, v); PRAGMA user_version=1;")},
        {"store-prefs-view.sqlite", RawDatabase(work, "PRAGMA page_size=512; CREATE TABLE t(key, type, value);"
                                                      "CREATE VIEW prefs AS SELECT * FROM t; PRAGMA user_version=1;")},
        {"foreign-database.sqlite", RawDatabase(work, "PRAGMA page_size=512; CREATE TABLE notes(body TEXT);"
                                                      "INSERT INTO notes VALUES('hello');")},
        {"header-only.sqlite", small.substr(0, 100)},
        {"first-page-only.sqlite", small.substr(0, 512)},
        {"cut-short.sqlite", game.substr(0, game.size() / 2 + 7)},
        {"text-file.sqlite", "this is not a database\n"},
        {"empty-file.sqlite", ""},
    };
}

} // namespace

// Returns 2 for wrong usage, while a failure during the work exits with 1 through Fail.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    const fs::path corpus = argv[1];
    // The process id in the name keeps two runs at the same time from deleting each other's
    // databases.
    const fs::path work = fs::temp_directory_path() / ("tw-make-seeds-" + std::to_string(getpid()));
    fs::create_directories(work);
    // The folder names must match the fuzz targets, as stored_dates and store_open do, for a
    // target to find its seeds.
    Write(corpus / "host_picture", Pictures());
    Write(corpus / "host_reply", HostReplies());
    Write(corpus / "driver_script", DriverScripts());
    Write(corpus / "stored_dates", StoredDates());
    Write(corpus / "store_open", StoreFiles(work));
    tw::Log::Clear();
    // Comes last because StoreFiles builds its databases in here; by now their bytes have been
    // copied into the corpus.
    fs::remove_all(work);
    return 0;
}
