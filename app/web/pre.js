// The page's side of the web build, run before the game's code: the address's options become the
// game's command line (keys it does not know are left out), the loading view shows what has come,
// the sounds are fetched after the first frame, the first tap lets the sound start, the storage's
// news (another tab, storage that cannot be used) is told on the page, the service worker keeps
// the game for offline play, and `tidewake` is a small handle on the game for the console and tests.
//
//   tidewake.html?lang=en&seed=3              --lang en --seed 3 (a flag alone: ?autopilot)
//   tidewake.html?size=540x960                a fixed canvas instead of one that fits the window
//   tidewake.html?script=run.script           plays a driver script served beside the page
//   await tidewake.runScript("frames 60\ndump boat")   the same from the console, on the running game
//   tidewake.html?record                      records the session: tidewake.recording(), saveRecording()
//
// Dumps are printed to the console. tidewake.exitCode is set once the game has ended; tidewake.scenes
// lists each scene loaded with the time since the page started loading (ms).
var TIDEWAKE_RECORDING = "/tidewake-recording.script"; // where ?record writes the session
var tidewake = (globalThis.tidewake = {
  exitCode: null,
  firstFrameMs: null,
  soundsMs: null, // when the sounds had come
  loading: null, // the loading view's last line
  scenes: [],
  problem: null,
  // Plays a driver script on the running game; resolves with its exit code and the lines it
  // printed (its dumps) once it has ended, after which the game plays on (unless it said `quit`).
  runScript: function (text) {
    return new Promise(function (resolve, reject) {
      if (tidewake.script || !runtimeInitialized || Module.ccall("tw_web_run_script", "number", ["string"], [String(text)]) !== 1)
        return reject(new Error("tidewake: no game to run a script on, or a script is running"));
      tidewake.script = { resolve: resolve, lines: [] };
    });
  },
  script: null,
  // With ?record: the session so far as a driver script that replays it (text), or null.
  recording: function () {
    try {
      return FS.readFile(TIDEWAKE_RECORDING, { encoding: "utf8" });
    } catch (e) {
      return null;
    }
  },
  // The same, offered as a file to save (for a bug report).
  saveRecording: function () {
    var text = tidewake.recording();
    if (text === null) return false;
    var a = document.createElement("a");
    a.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
    a.download = "tidewake-" + new Date().toISOString().replace(/[:.]/g, "-") + ".script";
    document.body.appendChild(a);
    a.click();
    a.remove();
    return true;
  },
  // A file the game wrote (a driver screenshot), base64, or null when there is none.
  readFile: function (path) {
    try {
      var bytes = FS.readFile(path);
      var s = "";
      for (var i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(s);
    } catch (e) {
      return null;
    }
  },
});

(function () {
  var status = document.getElementById("status");
  var statusText = document.getElementById("status-text");
  var bar = document.querySelector("#bar > div");
  // A line on the page; with a fraction (0..1), the loading bar under it.
  function show(text, fraction) {
    if (!status) return;
    statusText.textContent = text;
    bar.parentNode.style.display = fraction === undefined ? "none" : "";
    if (fraction !== undefined) bar.style.width = Math.round(Math.min(1, fraction) * 100) + "%";
    status.style.display = text ? "" : "none";
  }
  function problem(text) {
    tidewake.problem = text;
    console.error(text);
    show(text);
  }

  // The page's own texts, in the language the game will pick: the address's, else the browser's.
  var query = new URLSearchParams(location.search);
  var lang = languageCode(query.get("lang") || (navigator.languages && navigator.languages[0]) || navigator.language || "en");
  var texts = {
    en: {
      busy: "The game is open in another tab.",
      loading: function (mb, of) { return "Loading… " + mb + " of " + of + " MB"; },
      playHere: "Play here",
      lost: "The game is now playing in another tab. This tab no longer saves your progress.",
      unusable: "Your progress cannot be kept in this browser: its storage is off, full or in use by another version. You can still play.",
      ok: "OK",
    },
    zh: {
      busy: "游戏已在另一个标签页中打开。",
      loading: function (mb, of) { return "正在加载… " + mb + " / " + of + " MB"; },
      playHere: "在这里玩",
      lost: "游戏已在另一个标签页中继续。这个标签页不再保存你的进度。",
      unusable: "这个浏览器无法保存你的进度：存储已关闭、已满或正被另一个版本使用。你仍然可以继续玩。",
      ok: "好的",
    },
  }[lang === "zh" ? "zh" : "en"];
  tidewake.language = lang === "zh" ? "zh" : "en";

  // "zh-CN", "zh_TW" and "zh" are Chinese, "en-GB" English: the game's --lang takes zh or en.
  function languageCode(tag) {
    return String(tag).toLowerCase().split(/[-_]/)[0];
  }

  // The address's keys the game knows become its options; any other (a shared link's fbclid,
  // utm_source, ref) is left out with one line on the console.
  var FLAGS = { autopilot: true, record: true };
  var VALUES = { lang: true, seed: true, platform: true, host: true, size: true };
  var args = [];
  var script = null;
  var ignored = [];
  query.forEach(function (value, key) {
    if (key === "script") {
      script = value;
    } else if (FLAGS[key]) {
      if (/^(0|false|no|off)$/i.test(value)) return;
      if (key === "record") {
        args.push("--record", TIDEWAKE_RECORDING);
        console.log("tidewake: recording this session; tidewake.recording() gives it, tidewake.saveRecording() downloads it");
      } else {
        args.push("--" + key);
      }
    } else if (VALUES[key]) {
      args.push("--" + key, key === "lang" && /^(zh|en)([-_].*)?$/i.test(value) ? languageCode(value) : value);
      if (key === "size") fixCanvasSize(value);
    } else {
      ignored.push(key);
    }
  });
  if (ignored.length) console.log("tidewake: ignored the address's " + ignored.join(", ") + " (not options of the game)");

  // A fixed canvas for ?size=WxH, only for a size the game takes (as --size checks it).
  function fixCanvasSize(value) {
    var m = /^(\d{2,4})x(\d{2,4})$/.exec(value);
    var canvas = document.getElementById("canvas");
    if (!m || !canvas) return;
    var w = Number(m[1]), h = Number(m[2]);
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return;
    canvas.style.width = w + "px";
    canvas.style.height = h + "px";
    canvas.classList.add("fixed");
  }

  Module.arguments = args;
  Module.print = function (text) {
    console.log(text);
    if (tidewake.script) tidewake.script.lines.push(text);
  };
  // The game's log comes on stderr: its warnings as warnings, its problems as errors, the rest
  // (info lines) as plain lines.
  Module.printErr = function (text) {
    if (/^warning: /.test(text)) console.warn(text);
    else if (/^tidewake: /.test(text)) console.error(text);
    else console.log(text);
  };
  Module.canvas = document.getElementById("canvas");
  Module.preRun = Module.preRun || [];
  if (script !== null) {
    // Same origin only. A script plays on a scratch profile of its own (see web_main.cpp), never on
    // the player's.
    var url = new URL(script, location.href);
    var file = "/driver.script";
    args.push("--script", file);
    Module.preRun.push(function () {
      if (url.origin !== location.origin) {
        problem("tidewake: the script must come from this page's own server, not " + url.origin);
        throw new Error(tidewake.problem);
      }
      addRunDependency("driver-script");
      fetch(url, { cache: "no-store" })
        .then(function (r) {
          if (!r.ok) throw new Error(r.status + " " + r.statusText);
          return r.text();
        })
        .then(function (text) {
          FS.writeFile(file, text);
          removeRunDependency("driver-script");
        })
        .catch(function (e) {
          problem("tidewake: cannot load the script " + script + ": " + e.message);
        });
    });
  }

  // The loading view: what has come of the game's code and data, against their sizes (written into
  // the page at build time), in megabytes.
  var total = Number(status && status.getAttribute("data-bytes")) || 0;
  var wasmBytes = Number(status && status.getAttribute("data-wasm-bytes")) || 0;
  var loaded = { wasm: 0, data: 0 };
  var sent = total; // what crosses the network: less when the server sends the code compressed
  function showLoading() {
    if (tidewake.problem || tidewake.firstFrameMs !== null || !total) return;
    var part = Math.min(1, (loaded.wasm + loaded.data) / total);
    tidewake.loading = texts.loading(((part * sent) / 1e6).toFixed(1), (sent / 1e6).toFixed(1));
    show(tidewake.loading, part);
  }
  showLoading();
  // Counts the game's code as it streams in (still compiled as it comes).
  var pageFetch = window.fetch;
  window.fetch = function (what, init) {
    var promise = pageFetch.apply(this, arguments);
    if (typeof what !== "string" || !/\.wasm$/.test(what) || typeof ReadableStream === "undefined") return promise;
    return promise.then(function (reply) {
      if (!reply.ok || !reply.body) return reply;
      var length = Number(reply.headers.get("Content-Length"));
      if (length > 0 && wasmBytes > 0) sent = total - wasmBytes + length;
      var reader = reply.body.getReader();
      var counted = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (r) {
            if (r.done) return controller.close();
            loaded.wasm += r.value.byteLength;
            showLoading();
            controller.enqueue(r.value);
          });
        },
      });
      return new Response(counted, { status: reply.status, statusText: reply.statusText, headers: reply.headers });
    });
  };
  Module.setStatus = function (text) {
    var m = /\((\d+)\/(\d+)\)/.exec(text);
    if (m) loaded.data = Number(m[1]);
    if (m || /^Downloading/.test(text)) return showLoading();
    if (!tidewake.problem && tidewake.firstFrameMs === null && text) show(text);
  };

  // Installed or not, a second visit plays without the network: the service worker keeps this
  // build's files (registered once everything has come, so it does not compete with the game).
  function keepOffline() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("sw.js").then(
      function () {
        console.log("tidewake: the game is kept for playing offline");
      },
      function (e) {
        console.warn("tidewake: the game cannot be kept for offline play (" + e.message + ")");
      }
    );
  }

  // The sounds come after the first frame, in a package of their own: the game plays them once
  // they are in the file system (its loader then lets go of its run dependency).
  var SOUNDS = "tidewake-sounds";
  function loadSounds() {
    var remove = Module.removeRunDependency;
    Module.removeRunDependency = function (id) {
      remove(id);
      if (String(id).indexOf(SOUNDS + ".data") >= 0) {
        tidewake.soundsMs = Math.round(performance.now());
        console.log("tidewake: the sounds are here");
        Module.ccall("tw_web_sounds_arrived", null, [], []);
        keepOffline();
      }
    };
    var s = document.createElement("script");
    s.src = SOUNDS + ".js";
    s.onerror = function () {
      console.warn("tidewake: the sounds could not be loaded; the game plays on without them");
    };
    document.body.appendChild(s);
  }
  Module.onGameEvent = function (what, text) {
    var ms = Math.round(performance.now());
    if (what === "frame") {
      tidewake.firstFrameMs = ms;
      show("");
      loadSounds();
    } else if (what === "scene") {
      tidewake.scenes.push({ name: text, ms: ms });
    } else if (what === "problem") {
      tidewake.problem = "tidewake: " + text; // already on the console
      show(tidewake.problem);
    } else if (what === "script") {
      var s = tidewake.script;
      tidewake.script = null;
      console.log("tidewake: script ended with exit code " + text);
      if (s) s.resolve({ exitCode: Number(text), lines: s.lines });
    } else if (what === "ended") {
      tidewake.exitCode = Number(text);
      if (tidewake.script) tidewake.script.resolve({ exitCode: Number(text), lines: tidewake.script.lines });
      tidewake.script = null;
      console.log("tidewake: ended with exit code " + text);
      if (tidewake.exitCode !== 0 || !script) show("Tidewake has ended. Reload the page to play again.");
    }
  };

  // What the page's storage says (engine/platform/web/WebStorage.js), told on the page itself.
  var notice = document.getElementById("notice");
  function tell(text, button, onClick) {
    if (!notice) return;
    notice.querySelector("p").textContent = text;
    var b = notice.querySelector("button");
    b.textContent = button;
    b.onclick = function () {
      notice.style.display = "none";
      onClick();
    };
    notice.style.display = "";
  }
  var TAKE_OVER = "tidewake-take-over";
  Module.onStorageEvent = function (what, detail) {
    tidewake.storage = what;
    if (what === "busy") {
      // A page reloaded from "play here" in a tab that had lost the game takes it straight back.
      if (sessionStorage.getItem(TAKE_OVER)) {
        sessionStorage.removeItem(TAKE_OVER);
        return detail.takeOver();
      }
      show("");
      tell(texts.busy, texts.playHere, detail.takeOver);
    } else if (what === "lost") {
      if (runtimeInitialized && Module.pauseMainLoop) Module.pauseMainLoop();
      var audio = Module.SDL2 && Module.SDL2.audioContext;
      if (audio && audio.state === "running") audio.suspend();
      tell(texts.lost, texts.playHere, function () {
        sessionStorage.setItem(TAKE_OVER, "1");
        location.reload();
      });
    } else if (what === "unusable") {
      tell(texts.unusable, texts.ok, function () {});
    }
  };

  // Browsers keep sound off until a gesture: the first tap, click or key lets it start. iOS asks
  // for the tilt in a gesture too.
  var askedMotion = false;
  function onGesture() {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === "suspended") audio.resume();
    if (!askedMotion && typeof DeviceMotionEvent !== "undefined" && typeof DeviceMotionEvent.requestPermission === "function") {
      askedMotion = true;
      DeviceMotionEvent.requestPermission().catch(function () {});
    }
  }
  ["pointerdown", "touchend", "mousedown", "keydown"].forEach(function (type) {
    document.addEventListener(type, onGesture, true);
  });
  // Leaving or hiding the page saves the profile, as going to the background does on a phone.
  window.addEventListener("pagehide", function () {
    if (runtimeInitialized) Module.ccall("tw_web_save", null, [], []);
  });
})();
