#!/usr/bin/env python3
"""Browser tests of the web build: headless Chromium plays build/web's page with driver scripts.

    browser_test.py e2e     --page-dir build/web/app --desktop build/ci/app/tidewake --work DIR
    browser_test.py profile --page-dir build/web/app --desktop build/ci/app/tidewake --work DIR
    browser_test.py input   --page-dir build/web/app --work DIR
    browser_test.py progress --page-dir build/web/app --work DIR
    browser_test.py download --page-dir build/web/app
    browser_test.py measure --page-dir build/web/app [--runs 3] [--renderer swiftshader|llvmpipe]
                                                                     (figures, not a test)

e2e: the page loads, the logo and then the river show (screenshots that are not one colour), a run
starts and crashes; every dump equals the desktop build's for the same script and options.
profile: the profile is there again after a reload and after the browser is started again with the
same profile folder; a damaged store file in the browser's storage is handled as on the desktop.
progress: the ways a browser can lose the player's profile: two tabs (one owns it, the other takes
over when asked), the site's storage cleared under an open page or unusable from the start (said on
the page), entries damaged in their shape (kept aside, the store recovers from its backup).
offline: once the service worker has kept the page, a second visit with the server gone plays; a new
build served replaces what it kept once the old pages are closed.
firstframe: over DevTools' network emulation the first frame comes before the sounds.
download: what the page's server sends, per file raw, gzip and brotli; gzip at most 2.5 MB in all.
input: the mouse as one finger, a touch, the keys and the tilt steer the boat; the sound waits for the
first tap; the language is the browser's.
Exit 77 (CTest's skip) with a plain message when there is no web build or no Chromium.
"""
import argparse
import base64
import difflib
import json
import re
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
from chromium import RENDERERS, BrowserError, Chromium, chromium_binary  # noqa: E402
from png import read_png  # noqa: E402

SKIP = 77
SIZE = "270x480"
# Log lines of the platform underneath (window, GL, audio device, the page's storage), which differ
# between a browser and a desktop run by nature.
PLATFORM_LOG = ("window: ", "render: ", "audio: ", "input: ", "web: ")
ENDED = "tidewake: ended with exit code "
GARBAGE = b"this is not an SQLite database, it was damaged by the browser test\n" * 8


class Failure(Exception):
    pass


def script_options(path):
    """The options of a script's first line ("#! --lang en --seed 3") as a list."""
    with open(path, encoding="utf-8") as f:
        first = f.readline()
    return first[2:].split() if first.startswith("#!") else []


def page_query(options, script):
    query, i = [("size", SIZE)], 0
    while i < len(options):
        key = options[i][2:]
        if i + 1 < len(options) and not options[i + 1].startswith("--"):
            query.append((key, options[i + 1]))
            i += 2
        else:
            query.append((key, ""))
            i += 1
    query.append(("script", "/tests/" + os.path.basename(script)))
    return urllib.parse.urlencode(query)


class Server:
    def __init__(self, page_dir, port=0):
        self.proc = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "web-serve.py"), page_dir,
                                      "--port", str(port), "--mount", f"/tests={HERE}"],
                                     stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline()
        if "http://" not in line:
            self.proc.kill()
            raise Failure(f"the page server did not start: {line!r}")
        self.base = line.split("open ")[1].split("/tidewake.html")[0]

    def page_url(self, query=""):
        return f"{self.base}/tidewake.html" + (f"?{query}" if query else "")

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def play(page, url, timeout=240):
    """Opens url (None: reloads the page) and waits for the game to end; the page's console lines."""
    started = time.monotonic()
    if url is None:
        page.reload()
        url = page.evaluate("location.href")
    else:
        page.navigate(url)
    # The page's own info lines start "tidewake: " too: wait for the end or a problem, not a line.
    if page.wait_for("tidewake.exitCode !== null || !!tidewake.problem", timeout) is None:
        raise Failure(f"the page did not end within {timeout} s; its console:\n" + "\n".join(page.lines()))
    page.wait_console(lambda t: t.startswith(ENDED), 30)
    problem = page.evaluate("tidewake.problem")
    code = page.evaluate("tidewake.exitCode")
    if problem or code != 0:
        raise Failure(f"the page ended with {code} ({problem}); its console:\n" + "\n".join(page.lines()))
    if page.errors:
        raise Failure("the page threw: " + "\n".join(page.errors))
    # The last flush of the store reaches the browser's storage after the game has ended.
    page.wait_for("!Module.twStorage || !Module.twStorage.running", 30)
    print(f"  {urllib.parse.unquote(url.rsplit('/', 1)[-1])}: {time.monotonic() - started:.1f} s")
    return page.lines()


def dumps(lines):
    """The driver's dump lines, the platform's own log lines left out."""
    out = []
    for line in lines:
        if not line.startswith("{"):
            continue
        value = json.loads(line)
        if "log" in value:
            value["log"] = [e for e in value["log"] if not e["text"].startswith(PLATFORM_LOG)]
        out.append(json.dumps(value, ensure_ascii=False, separators=(",", ":")))
    return out


def run_desktop(exe, script, data_dir, work):
    """The same script on the desktop build, headless (without its screenshot lines)."""
    plain = os.path.join(work, "desktop-" + os.path.basename(script))
    with open(script, encoding="utf-8") as src, open(plain, "w", encoding="utf-8") as dst:
        dst.writelines(line for line in src if not line.lstrip().startswith("screenshot "))
    os.makedirs(data_dir, exist_ok=True)
    result = subprocess.run([exe, "--headless", "--script", plain, "--data-dir", data_dir, "--platform", "web",
                             "--size", SIZE, *script_options(script)], capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        raise Failure(f"the desktop build ended with {result.returncode}: {result.stderr}")
    return result.stdout.splitlines()


def same(web, desktop, what):
    web_d, desktop_d = dumps(web), dumps(desktop)
    if web_d != desktop_d:
        diff = "\n".join(difflib.unified_diff(desktop_d, web_d, "desktop", "web", lineterm=""))
        raise Failure(f"{what}: the browser's dumps differ from the desktop build's:\n{diff}")
    if not web_d:
        raise Failure(f"{what}: no dumps at all")
    return web_d


def check_picture(page, path, work):
    data = page.evaluate(f"tidewake.readFile({json.dumps(path)})")
    if not data:
        raise Failure(f"the page saved no screenshot {path}")
    raw = base64.b64decode(data)
    with open(os.path.join(work, os.path.basename(path)), "wb") as f:
        f.write(raw)
    width, height, rows = read_png(raw)
    samples = [rows[y][x][:3] for y in range(0, height, 8) for x in range(0, width, 8)]
    counts = {}
    for s in samples:
        counts[s] = counts.get(s, 0) + 1
    top = max(counts.values()) / len(samples)
    if len(counts) < 8 or top > 0.95:
        raise Failure(f"{path} is (nearly) one colour: {len(counts)} colours, the most common on {top:.0%}")
    return f"{os.path.basename(path)} {width}x{height}, {len(counts)} colours"


def boat_states(dump_lines):
    return [json.loads(d)["boat"]["state"] for d in dump_lines if d.startswith('{"boat"')]


def test_e2e(args, server, work):
    run = os.path.join(HERE, "run-to-crash.script")
    revive = os.path.join(HERE, "desktop-host-revive.script")
    with Chromium(os.path.join(work, "profile"), log_path=os.path.join(work, "chromium.log")) as browser:
        page = browser.page()
        run_lines = play(page, server.page_url(page_query(script_options(run), run)))
        pictures = [check_picture(page, f"/tmp/{n}.png", work) for n in ("logo", "home", "lost")]
        scenes = page.evaluate("tidewake.scenes.map(s => s.name).join(' ')")
        revive_lines = play(page, server.page_url(page_query(script_options(revive), revive)))
        pictures += [check_picture(page, f"/tmp/{n}.png", work) for n in ("video", "revived")]
    web = same(run_lines, run_desktop(args.desktop, run, os.path.join(work, "desktop-run"), work), "run-to-crash")
    boats = boat_states(web)
    if "crashed" not in boats or "Logo" not in scenes or "Game" not in scenes:
        raise Failure(f"expected the logo, the river and a crash; scenes: {scenes}; boat states: {boats}")
    revived = same(revive_lines, run_desktop(args.desktop, revive, os.path.join(work, "desktop-revive"), work),
                   "desktop-host-revive")
    if boat_states(revived)[-1] != "running":
        raise Failure(f"the video revive did not bring the boat back: {boat_states(revived)}")
    print(f"web.e2e: {len(web)} dumps equal the desktop build's; scenes {scenes}; boat {' '.join(boats)}")
    print(f"web.e2e: the desktop host's video revive: {len(revived)} dumps equal; boat {' '.join(boat_states(revived))}")
    print("web.e2e: " + "; ".join(pictures))


def store_of(dump_lines):
    return [d for d in dumps(dump_lines) if d.startswith('{"store"')][-1]


DAMAGE_JS = """new Promise((resolve, reject) => {
  const open = indexedDB.open('/tidewake-script');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const db = open.result, tx = db.transaction(['FILE_DATA'], 'readwrite'), files = tx.objectStore('FILE_DATA');
    const get = files.get('/tidewake-script/prefs.sqlite');
    get.onsuccess = () => {
      const entry = get.result;
      entry.contents = Uint8Array.from(atob(%s), c => c.charCodeAt(0));
      entry.timestamp = new Date();
      files.put(entry, '/tidewake-script/prefs.sqlite');
    };
    tx.oncomplete = () => { db.close(); resolve(true); };
    tx.onerror = tx.onabort = () => reject(tx.error || new Error('the damage did not take'));
  };
})"""


def test_profile(args, server, work):
    write = os.path.join(HERE, "profile-write.script")
    read = os.path.join(HERE, "profile-read.script")
    profile = os.path.join(work, "profile")
    with Chromium(profile, log_path=os.path.join(work, "chromium-1.log")) as browser:
        page = browser.page()
        written = store_of(play(page, server.page_url(page_query(script_options(write), write))))
        if '"TidewakeGems":{"type":"int","value":41}' not in written:
            raise Failure(f"the written profile lacks the value set: {written}")
        after_load = store_of(play(page, server.page_url(page_query(script_options(read), read))))
        after_reload = store_of(play(page, None))
    for what, store in (("the next page load", after_load), ("a reload", after_reload)):
        if store != written:
            raise Failure(f"after {what} the profile is\n{store}\nnot\n{written}")
    with Chromium(profile, log_path=os.path.join(work, "chromium-2.log")) as browser:
        page = browser.page()
        after_restart = store_of(play(page, server.page_url(page_query(script_options(read), read))))
        if after_restart != written:
            raise Failure(f"after the browser started again the profile is\n{after_restart}\nnot\n{written}")
        # Damage the stored database where the browser keeps it (the scripts' profile), then start
        # the game on it.
        page.navigate(server.base + "/blank.html")
        page.wait_for("document.readyState === 'complete'", 30)
        page.evaluate(DAMAGE_JS % json.dumps(base64.b64encode(GARBAGE).decode()), await_promise=True)
        web_damaged = play(page, server.page_url(page_query(script_options(read), read)))
    # The desktop build: the same scripts in one data folder (each clean start keeps a backup), the
    # same damage to its file.
    data = os.path.join(work, "desktop-data")
    for script in (write, read, read, read):
        run_desktop(args.desktop, script, data, work)
    with open(os.path.join(data, "prefs.sqlite"), "wb") as f:
        f.write(GARBAGE)
    desktop_damaged = run_desktop(args.desktop, read, data, work)
    same(web_damaged, desktop_damaged, "a damaged store")
    print(f"web.profile: kept across a reload and a browser restart: {written}")
    print(f"web.profile: a damaged store file: {' '.join(dumps(web_damaged))[:400]}")


def console_script(page, text):
    """Plays a driver script on the running game from the page's console; its dumps."""
    result = page.evaluate(f"tidewake.runScript({json.dumps(text)})", await_promise=True, timeout=120)
    if result["exitCode"] != 0:
        raise Failure(f"the console script {text!r} ended with {result['exitCode']}: {page.lines()[-5:]}")
    return [json.loads(line) for line in result["lines"] if line.startswith("{")]


def boat_now(page):
    return console_script(page, "dump boat")[0]["boat"]


def open_game(page, url=None):
    """Opens url (None: reloads) and waits until the game shows the river."""
    page.evaluate("window.twOldDocument = true")
    page.reload() if url is None else page.navigate(url)
    if not page.wait_for("!window.twOldDocument && window.tidewake && tidewake.scenes.some(s => s.name === 'Game')",
                         120):
        raise Failure(f"the river never showed; the console:\n" + "\n".join(page.lines()))
    return page


def start_page(browser, server, query):
    return open_game(browser.page(), server.page_url(query))


def language_line(page):
    return next(e["text"] for e in console_script(page, "dump log")[0]["log"] if e["text"].endswith("======"))


# The home screen binds its buttons on its first frame: a few frames after the scene shows, then play.
def steer(page, press, release, expect, what, start="frames 10\nclick MainPanel/playOneBtn"):
    """A run started, the input held for a moment: the boat must steer that way."""
    console_script(page, start)
    for _ in range(30):  # the run starts on a frame after the tap
        if boat_now(page)["state"] == "running":
            break
        page.pump(0.1)
    else:
        raise Failure(f"the play button did not start a run for {what}: {boat_now(page)}; {console_script(page, 'dump log')}; {console_script(page, 'dump panels')}")
    press()
    page.pump(0.8)
    boat = boat_now(page)
    release()
    if not (boat["input"] * expect > 0.3 and boat["x"] * expect > 0.0):
        raise Failure(f"{what} did not steer the boat {'right' if expect > 0 else 'left'}: {boat}")
    return f"{what}: input {boat['input']}, x {boat['x']}"


def motion(page, x, y, z):
    """The page's device reports acceleration with gravity, in m/s² on its portrait axes."""
    page.evaluate("window.dispatchEvent(new DeviceMotionEvent('devicemotion', {accelerationIncludingGravity: "
                  f"{{x: {x}, y: {y}, z: {z}}}, acceleration: {{x: 0, y: 0, z: 0}}, interval: 16}}))")


def canvas_point(page, fx, fy):
    """The page's coordinates of a point of the canvas, in fractions of its size."""
    r = page.evaluate("(r => [r.left, r.top, r.width, r.height])(Module.canvas.getBoundingClientRect())")
    return r[0] + r[2] * fx, r[1] + r[3] * fy


def test_input(args, server, work):
    """The browser's own input reaches the game: the mouse as one finger, a touch, the keys, the
    device's tilt; the sound starts at the first tap; the language is the browser's."""
    seen = []
    with Chromium(os.path.join(work, "profile-en"), log_path=os.path.join(work, "chromium-en.log")) as browser:
        page = start_page(browser, server, f"size={SIZE}")
        audio = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"
        before = page.evaluate(audio)
        x, y = canvas_point(page, 0.15, 0.5)
        mouse = lambda kind: page.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                                    "clickCount": 1})
        mouse("mouseMoved")
        seen.append(steer(page, lambda: mouse("mousePressed"), lambda: mouse("mouseReleased"), -1, "the mouse"))
        after = page.wait_for(f"({audio}) === 'running' && 'running'", 10) or page.evaluate(audio)
        if before != "suspended" or after != "running":
            raise Failure(f"the sound should wait for the first tap: before it {before}, after it {after}")
        seen.append(f"sound {before} until the first tap, then {after}")
        seen.append(f"language {language_line(page)}")
        open_game(page)
        x, y = canvas_point(page, 0.85, 0.5)
        touch = lambda kind: page.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [] if kind == "touchEnd"
                                       else [{"x": x, "y": y, "id": 1}]})
        seen.append(steer(page, lambda: touch("touchStart"), lambda: touch("touchEnd"), 1, "a touch"))
        # A laptop's keys steer the web player too, beside its stored touch controls.
        open_game(page)
        key = lambda kind: page.call("Input.dispatchKeyEvent", {"type": kind, "key": "d", "code": "KeyD",
                                                                "windowsVirtualKeyCode": 68})
        seen.append(steer(page, lambda: key("keyDown"), lambda: key("keyUp"), 1, "the D key"))
    # A Chinese browser, and the tilt (the stored control choice 0) from the page's motion events.
    with Chromium(os.path.join(work, "profile-zh"), log_path=os.path.join(work, "chromium-zh.log"),
                  extra_args=("--lang=zh-CN", "--accept-lang=zh-CN")) as browser:
        page = start_page(browser, server, f"size={SIZE}")
        language = language_line(page)
        if not language.startswith("Chinese"):
            raise Failure(f"a Chinese browser got {language}")
        seen.append(f"a zh-CN browser: {language}")
        console_script(page, "store set ControlType int 0")
        # Tilting the phone's right side down: gravity reads negative on the device's x.
        seen.append(steer(page, lambda: motion(page, -4.9, 0, 8.5), lambda: None, 1, "tilting right"))
        # Turned to landscape (anticlockwise, the device's right side up), the screen's right is the
        # device's y: the same turn of the hands now reads on y.
        page.call("Emulation.setDeviceMetricsOverride", {"width": 960, "height": 540, "deviceScaleFactor": 1,
                                                         "mobile": False, "screenOrientation":
                                                         {"type": "landscapePrimary", "angle": 90}})
        open_game(page)
        console_script(page, "store set ControlType int 0")
        seen.append(steer(page, lambda: motion(page, 0, 4.9, 8.5), lambda: None, 1, "tilting right in landscape"))
    print("web.input: " + "; ".join(seen))


PROFILE_DB = "/tidewake"


def store_values(page):
    """The player's stored values of the running game, by key."""
    return {k: v["value"] for k, v in console_script(page, "dump store")[0]["store"].items()}


def save_gems(page, gems):
    console_script(page, f"store set TidewakeGems int {gems}\nstore save")
    if not page.wait_for("!Module.twStorage.running", 30):
        raise Failure("the profile's write to the browser's storage did not end")


def notice(page):
    return page.evaluate("(n => n.style.display === 'none' ? '' : n.textContent)(document.getElementById('notice'))")


def idb(page, body):
    """Runs body(db, done) on the player's database from a page of the site; resolves to done's value."""
    return page.evaluate("""new Promise((resolve, reject) => {
      const open = indexedDB.open(%s);
      open.onerror = () => reject(open.error);
      open.onsuccess = () => { const db = open.result; (%s)(db, v => { db.close(); resolve(v); }); };
    })""" % (json.dumps(PROFILE_DB), body), await_promise=True)


# Strips the profile file's entry of its mode and puts a stray entry without contents before it.
DAMAGE_SHAPE = """(db, done) => {
  const tx = db.transaction(['FILE_DATA'], 'readwrite'), files = tx.objectStore('FILE_DATA');
  const get = files.get('/tidewake/prefs.sqlite');
  get.onsuccess = () => { const e = get.result; delete e.mode; files.put(e, '/tidewake/prefs.sqlite'); };
  files.put({timestamp: new Date(), contents: 'not a file'}, '/tidewake/0stray');
  tx.oncomplete = () => done(true);
}"""
KEYS = "(db, done) => { const r = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys(); r.onsuccess = () => done(r.result); }"
# A database of the same name without the file store (as a different build might leave it).
NO_FILE_STORE = """new Promise((resolve, reject) => {
  const del = indexedDB.deleteDatabase(%s);
  del.onsuccess = () => { const open = indexedDB.open(%s, 21);
    open.onupgradeneeded = () => open.result.createObjectStore('SOMETHING_ELSE');
    open.onsuccess = () => { open.result.close(); resolve(true); }; open.onerror = () => reject(open.error); };
  del.onerror = () => reject(del.error);
})""" % (json.dumps(PROFILE_DB), json.dumps(PROFILE_DB))


def test_progress(args, server, work):
    seen = []
    query = f"size={SIZE}&lang=en"
    with Chromium(os.path.join(work, "profile"), log_path=os.path.join(work, "chromium.log")) as browser:
        # Two tabs: the second waits, says so and takes over when asked; the first stops saving.
        # A shared link's keys (fbclid, utm_source) are left out: the game still reaches its home.
        a = start_page(browser, server, query + "&fbclid=IwAR0abc&utm_source=share&autopilot=0")
        if not any(line.startswith("tidewake: ignored the address's fbclid, utm_source") for line in a.lines()):
            raise Failure("the shared link's keys were not said once on the console:\n" + "\n".join(a.lines()))
        save_gems(a, 41)
        b = browser.new_page()
        b.navigate(server.page_url(query))
        if not b.wait_for("window.tidewake && tidewake.storage === 'busy'", 60):
            raise Failure(f"a second tab did not wait for the first; its scenes: {b.evaluate('tidewake.scenes')}")
        said = notice(b)
        if "open in another tab" not in said:
            raise Failure(f"the second tab says {said!r}")
        b.evaluate("document.querySelector('#notice button').click()")
        if not b.wait_for("tidewake.scenes.some(s => s.name === 'Game')", 120):
            raise Failure("the second tab did not start the game after 'Play here':\n" + "\n".join(b.lines()))
        if not a.wait_for("tidewake.storage === 'lost'", 30) or "no longer saves" not in notice(a):
            raise Failure(f"the first tab was not told it lost the profile: {notice(a)!r}")
        if store_values(b).get("TidewakeGems") != 41:
            raise Failure(f"the new owner did not read the profile afresh: {store_values(b)}")
        save_gems(b, 2000)
        # A played on anyway (its game stopped; started again from the console) and saved.
        a.call("Page.bringToFront")  # a hidden tab draws no frames
        a.evaluate("Module.resumeMainLoop()")
        console_script(a, "store set TidewakeGems int 55\nstore save")
        a.evaluate("Module.ccall('tw_web_save', null, [], [])")  # as on leaving the page
        a.pump(1)
        a.close()
        b.call("Page.bringToFront")
        open_game(b)
        if store_values(b).get("TidewakeGems") != 2000:
            raise Failure(f"the tab that lost the profile wrote over it: {store_values(b)}")
        seen.append("two tabs: the second waited and took over, the first stopped saving")

        # The site's storage cleared under the open page: the next save reaches a fresh database.
        origin = server.base
        b.call("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "indexeddb"})
        b.pump(0.5)
        save_gems(b, 77)
        open_game(b)
        if store_values(b).get("TidewakeGems") != 77:
            raise Failure(f"a save after the storage was cleared did not reach it: {store_values(b)}\n" +
                          "\n".join(b.lines()))
        seen.append("storage cleared under the page: the next save kept")

        # Entries damaged in their shape: kept aside, the rest read, the store restores its backup.
        b.navigate(server.base + "/blank.html")
        b.wait_for("document.readyState === 'complete'", 30)
        idb(b, DAMAGE_SHAPE)
        open_game(b, server.page_url(query))
        values = store_values(b)
        keys = idb(b, KEYS)
        aside = [k for k in keys if k.startswith(PROFILE_DB + ".damaged/")]
        if values.get("TidewakeGems") != 77 or len(aside) != 2:
            raise Failure(f"damaged entries: the profile {values}, the entries {keys}\n" + "\n".join(b.lines()))
        open_game(b)
        if store_values(b).get("TidewakeGems") != 77:
            raise Failure(f"the profile was lost after the recovery: {store_values(b)}")
        seen.append(f"damaged entries kept aside ({', '.join(aside)}), the profile recovered")

        # Storage that cannot be used from the start: said on the page, once; the game plays.
        b.navigate(server.base + "/blank.html")
        b.wait_for("document.readyState === 'complete'", 30)
        b.evaluate(NO_FILE_STORE, await_promise=True)
        open_game(b, server.page_url(query))
        said = notice(b)
        if "cannot be kept in this browser" not in said:
            raise Failure(f"unusable storage was not said on the page: {said!r}\n" + "\n".join(b.lines()))
        b.evaluate("document.querySelector('#notice button').click()")
        save_gems(b, 5)
        if notice(b):
            raise Failure(f"unusable storage was said more than once: {notice(b)!r}")
        seen.append("unusable storage said once on the page")
    print("web.progress: " + "; ".join(seen))


# Everything a first visit downloads (the page asks for the rest only when there is one).
PAGE_FILES = ("tidewake.html", "tidewake.js", "tidewake.wasm", "tidewake.data", "tidewake-sounds.js", "tidewake-sounds.data",
              "manifest.webmanifest", "sw.js", "favicon.png", "icon-192.png", "icon-512.png")
DOWNLOAD_LIMIT = 2_500_000


def fetch_size(url, encoding):
    request = urllib.request.Request(url, headers={"Accept-Encoding": encoding})
    with urllib.request.urlopen(request, timeout=30) as reply:
        body = reply.read()
        return len(body), reply.headers.get("Content-Encoding", "identity")


def test_download(args, server, work):
    totals = {"identity": 0, "gzip": 0, "br": 0}
    for name in PAGE_FILES:
        if not os.path.isfile(os.path.join(args.page_dir, name)):
            continue
        sizes = []
        for encoding in totals:
            size, sent = fetch_size(f"{server.base}/{name}", encoding)
            if sent != (encoding if not name.endswith(".png") else "identity"):  # PNGs are compressed
                raise Failure(f"{name}: asked for {encoding}, the server sent {sent}")
            totals[encoding] += size
            sizes.append(size)
        print(f"  {name:22} raw {sizes[0]:>9}  gzip {sizes[1]:>9}  brotli {sizes[2]:>9}")
    print(f"web.download: in all raw {totals['identity']}, gzip {totals['gzip']}, brotli {totals['br']} bytes")
    if totals["gzip"] > DOWNLOAD_LIMIT:
        raise Failure(f"the page sends {totals['gzip']} bytes gzipped, more than {DOWNLOAD_LIMIT}")


def load_over(browser, server, mbit, query=f"size={SIZE}&lang=en"):
    """Loads the page with an empty cache over DevTools' network emulation (mbit Mbit/s both ways,
    40 ms of latency); the first frame's and the home screen's times since the navigation (ms)."""
    page = browser.page()
    page.call("Network.enable")
    page.call("Network.setCacheDisabled", {"cacheDisabled": True})
    rate = mbit * 1e6 / 8
    page.call("Network.emulateNetworkConditions", {"offline": False, "latency": 40, "downloadThroughput": rate,
                                                    "uploadThroughput": rate})
    page.navigate(server.page_url(query))
    if not page.wait_for("window.tidewake && tidewake.scenes.some(s => s.name === 'Game')", 120, every=0.05):
        raise Failure(f"at {mbit} Mbit/s the home screen never showed:\n" + "\n".join(page.lines()))
    # The page's clock starts at the navigation.
    first = page.evaluate("tidewake.firstFrameMs")
    home = page.evaluate("tidewake.scenes.find(s => s.name === 'Game').ms")
    return page, first, home


# The page's targets at 10 Mbit/s; a load far past them (everything before the first frame again)
# fails, the margin being for a busy 2-core machine.
FIRST_FRAME_MS, HOME_MS, MARGIN = 2500, 5000, 2.0


def test_firstframe(args, server, work):
    with Chromium(os.path.join(work, "profile"), log_path=os.path.join(work, "chromium.log")) as browser:
        page, first, home = load_over(browser, server, 10)
        sounds = page.wait_for("tidewake.soundsMs", 60)
        print(f"web.firstframe: at 10 Mbit/s and 40 ms the first frame after {first} ms, the sounds after {sounds} ms, "
              f"the home screen after {home} ms")
        if not re.fullmatch(r"Loading… \d+\.\d of \d+\.\d MB", page.evaluate("tidewake.loading") or ""):
            raise Failure(f"the loading view said {page.evaluate('tidewake.loading')!r}")
        if not sounds or sounds < first:
            raise Failure(f"the sounds should come after the first frame ({first} ms), not at {sounds}")
        problems = [e["text"] for e in console_script(page, "dump log")[0]["log"]
                    if e["level"] == "warning" and e["text"].startswith("audio: ")]
        if problems:
            raise Failure("the sounds that came late were not all played: " + "; ".join(problems))
        if first > FIRST_FRAME_MS * MARGIN or home > HOME_MS * MARGIN:
            raise Failure(f"at 10 Mbit/s the first frame took {first} ms and the home screen {home} ms "
                          f"(targets {FIRST_FRAME_MS} and {HOME_MS} ms)")


CACHED_JS = """(async () => {
  const reg = await navigator.serviceWorker.getRegistration();
  if (!reg || !reg.active || reg.active.state !== 'activated') return null;
  const names = (await caches.keys()).filter(n => n.startsWith('tidewake-'));
  if (names.length !== 1) return null;
  const cache = await caches.open(names[0]);
  return {cache: names[0], files: (await cache.keys()).map(r => new URL(r.url).pathname.slice(1)).sort()};
})()"""


def kept(page, timeout=60):
    """The service worker's cache once it is active: its name and files; None before."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        cached = page.evaluate(CACHED_JS, await_promise=True)
        if cached:
            return cached
        page.pump(0.2)
    return None


def rebuild(page_dir):
    """A new build of the page in page_dir: tidewake.html changed, the worker's list with it."""
    html = os.path.join(page_dir, "tidewake.html")
    with open(html, "ab") as f:
        f.write(b"<!-- a new build -->\n")
    for suffix in (".gz", ".br"):
        if os.path.exists(html + suffix):
            os.remove(html + suffix)
    with open(html, "rb") as f:
        digest = __import__("hashlib").sha256(f.read()).hexdigest()
    worker_path = os.path.join(page_dir, "sw.js")
    with open(worker_path, encoding="utf-8") as f:
        worker = f.read()
    worker = re.sub(r'"tidewake.html": "[0-9a-f]+"', f'"tidewake.html": "{digest}"', worker)
    worker = re.sub(r'var VERSION = "[0-9a-f]+"', f'var VERSION = "{digest[:16]}"', worker)
    with open(worker_path, "w", encoding="utf-8") as f:
        f.write(worker)
    for suffix in (".gz", ".br"):
        if os.path.exists(worker_path + suffix):
            os.remove(worker_path + suffix)


def test_offline(args, server, work):
    """A second visit with the server gone plays, from the service worker's cache; once a new build
    is served and the old pages are closed, its files replace the old ones."""
    server.close()
    page_dir = os.path.join(work, "page")  # a copy, which the test rebuilds
    shutil.copytree(args.page_dir, page_dir, ignore=shutil.ignore_patterns("CMakeFiles", "*.a", "*.cmake", "Makefile"))
    server = Server(page_dir)
    port = int(server.base.rsplit(":", 1)[1])
    try:
        with Chromium(os.path.join(work, "profile"), log_path=os.path.join(work, "chromium.log")) as browser:
            page = start_page(browser, server, f"size={SIZE}&lang=en")
            cached = kept(page)
            if not cached:
                raise Failure("the service worker did not keep the page's files:\n" + "\n".join(page.lines()))
            missing = [f for f in PAGE_FILES if f != "sw.js" and f not in cached["files"]]
            if missing:
                raise Failure(f"the service worker's cache lacks {missing}: {cached}")
            server.close()
            open_game(page, server.page_url(f"size={SIZE}&lang=zh-CN"))  # a browser's tag: Chinese
            language = language_line(page)
            if not language.startswith("Chinese"):
                raise Failure(f"the offline visit with lang=zh-CN is in {language}")
            offline_ms = page.evaluate("tidewake.scenes.at(-1).ms")

            rebuild(page_dir)
            server = Server(page_dir, port)
            # The next visit finds the new worker, which waits for the old pages to go.
            open_game(page, server.page_url(f"size={SIZE}&lang=en"))
            page.evaluate("navigator.serviceWorker.getRegistration().then(r => r.update())", await_promise=True)
            waiting = "navigator.serviceWorker.getRegistration().then(r => !!r.waiting)"
            deadline = time.monotonic() + 60
            while not page.evaluate(waiting, await_promise=True) and time.monotonic() < deadline:
                page.pump(0.2)
            page.navigate("about:blank")  # the last page of the old build has gone
            page.pump(1)
            open_game(page, server.page_url(f"size={SIZE}&lang=en"))
            renewed = kept(page)
            html = page.evaluate("[...document.childNodes].some(n => n.nodeType === 8 && n.data.includes('a new build'))")
            if not renewed or renewed["cache"] == cached["cache"] or not html:
                raise Failure(f"the new build did not replace the kept one: before {cached['cache']}, "
                              f"now {renewed and renewed['cache']}, the page's new text {html}")
    finally:
        server.close()
    print(f"web.offline: {cached['cache']} keeps {len(cached['files'])} files; with the server gone the page "
          f"showed the river after {offline_ms} ms; a new build replaced it with {renewed['cache']}")


def test_measure(args, server, work):
    """The page's size, its load over emulated networks (30, 10, 4 Mbit/s), its load to the first
    frame and to each scene, and the frame time of an
    autopilot run at 540x960 with the browser's frame cap off (so a frame takes what it costs)."""
    test_download(args, server, work)
    for mbit in (30, 10, 4):
        with Chromium(os.path.join(work, f"profile-{mbit}")) as browser:
            page, first, home = load_over(browser, server, mbit)
            sounds = page.wait_for("tidewake.soundsMs", 60)
            print(f"at {mbit} Mbit/s and 40 ms: first frame {first} ms, sounds {sounds} ms, home {home} ms")
    for run in range(args.runs):
        with Chromium(os.path.join(work, f"profile-{run}"), renderer=args.renderer) as browser:
            page = browser.page()
            if run == 0:
                print("renderer: " + page.evaluate("""(() => { const gl = document.createElement('canvas').getContext('webgl2');
                    const e = gl && gl.getExtension('WEBGL_debug_renderer_info');
                    return gl ? gl.getParameter(e ? e.UNMASKED_RENDERER_WEBGL : gl.RENDERER) : 'no WebGL 2'; })()"""))
            page.navigate(server.page_url("size=540x960&autopilot&lang=en"))
            page.wait_for("window.tidewake && tidewake.scenes.some(s => s.name === 'Game')", 120)
            print(f"run {run}: first frame {page.evaluate('tidewake.firstFrameMs')} ms after the page began to "
                  f"load; scenes {page.evaluate('JSON.stringify(tidewake.scenes)')}")
            if run == 0:
                samples = page.evaluate("Module.canvas.getContext('webgl2').getParameter(0x80A9)")  # SAMPLES
                print(f"the game's canvas: {samples} samples (MSAA)")
            page.pump(8)  # the autopilot's run under way
            # A frame from the top of the main loop until the GPU has drawn it (a one-pixel read
            # waits for that), as the desktop's frame is timed up to the return of its swap.
            frames = page.evaluate("""new Promise(done => {
                const gl = Module.canvas.getContext('webgl2'), px = new Uint8Array(4), t = [];
                let start = 0;
                Module.preMainLoop = () => { start = performance.now(); };
                Module.postMainLoop = () => {
                    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px);
                    t.push(performance.now() - start);
                    if (t.length === 600) { Module.preMainLoop = Module.postMainLoop = null; done(t); }
                };
            })""", await_promise=True, timeout=300)
            frames.sort()
            print(f"run {run}: frame time over 600 frames of a run: median {frames[300]:.2f} ms, "
                  f"p90 {frames[540]:.2f} ms, p99 {frames[594]:.2f} ms")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("test", choices=["e2e", "profile", "input", "progress", "download", "firstframe", "offline", "measure"])
    parser.add_argument("--page-dir", required=True)
    parser.add_argument("--desktop", help="the desktop build's tidewake")
    parser.add_argument("--work", help="a folder for profiles, screenshots and logs (kept)")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--renderer", choices=sorted(RENDERERS), default="swiftshader",
                        help="measure: the browser's WebGL renderer")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.page_dir, "tidewake.html")):
        print(f"SKIP: no web build in {args.page_dir}; make it with: cmake --preset web && cmake --build --preset web")
        return SKIP
    if not chromium_binary():
        print("SKIP: no chromium to run the web build in; scripts/install-deps.sh installs it")
        return SKIP
    work = args.work or tempfile.mkdtemp(prefix="tw-web-")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    server = Server(args.page_dir)
    try:
        {"e2e": test_e2e, "profile": test_profile, "input": test_input, "progress": test_progress,
         "download": test_download, "firstframe": test_firstframe, "offline": test_offline,
         "measure": test_measure}[args.test](
            args, server, work)
    except (Failure, BrowserError) as e:
        print(f"FAIL web.{args.test}: {e}\n(profiles, screenshots and logs in {work})")
        return 1
    finally:
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
