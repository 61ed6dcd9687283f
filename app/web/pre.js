// The page's side of the web build, run before the game's code: the address's options become the
// game's command line, the first tap lets the sound start, the canvas keeps a fixed size when asked
// for one, and `tidewake` is a small handle on the game for the console and for tests.
//
//   tidewake.html?lang=en&seed=3              --lang en --seed 3 (a flag alone: ?autopilot)
//   tidewake.html?size=540x960                a fixed canvas instead of one that fits the window
//   tidewake.html?script=run.script           plays a driver script served beside the page
//   await tidewake.runScript("frames 60\ndump boat")   the same from the console, on the running game
//
// Dumps are printed to the console. tidewake.exitCode is set once the game has ended; tidewake.scenes
// lists each scene loaded with the time since the page started loading (ms).
var tidewake = (globalThis.tidewake = {
  exitCode: null,
  firstFrameMs: null,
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
  function show(text) {
    if (status) {
      status.textContent = text;
      status.style.display = text ? "" : "none";
    }
  }
  function problem(text) {
    tidewake.problem = text;
    console.error(text);
    show(text);
  }

  var args = [];
  var script = null;
  new URLSearchParams(location.search).forEach(function (value, key) {
    if (key === "script") {
      script = value;
      return;
    }
    args.push("--" + key);
    if (value !== "") args.push(value);
    if (key === "size") {
      var m = /^(\d+)x(\d+)$/.exec(value);
      var canvas = document.getElementById("canvas");
      if (m && canvas) {
        canvas.style.width = m[1] + "px";
        canvas.style.height = m[2] + "px";
      }
    }
  });

  Module.arguments = args;
  Module.print = function (text) {
    console.log(text);
    if (tidewake.script) tidewake.script.lines.push(text);
  };
  Module.canvas = document.getElementById("canvas");
  Module.preRun = Module.preRun || [];
  if (script !== null) {
    // Same origin only: a script is played against the profile kept in this page's storage.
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

  Module.setStatus = function (text) {
    if (!tidewake.problem) show(text);
  };
  Module.onGameEvent = function (what, text) {
    var ms = Math.round(performance.now());
    if (what === "frame") {
      tidewake.firstFrameMs = ms;
      show("");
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
