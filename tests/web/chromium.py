"""Headless Chromium driven over its DevTools pipe: open a page, read its console, evaluate
JavaScript, reload, close. WebGL 2 comes from SwiftShader, or llvmpipe when asked (no GPU needed).

    with Chromium(profile_dir) as browser:
        page = browser.page()
        page.navigate(url)
        line = page.wait_console(lambda text: text.startswith("tidewake: ended"), timeout=120)
        value = page.evaluate("tidewake.exitCode")
"""
import fcntl
import json
import os
import select
import shutil
import subprocess
import time


def chromium_binary():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class BrowserError(Exception):
    pass


# WebGL 2 on a software renderer: SwiftShader (Chromium's own, through ANGLE on its Vulkan), or
# Mesa's llvmpipe (ANGLE on the system's OpenGL ES through EGL), the desktop build's renderer here.
RENDERERS = {
    "swiftshader": ("--use-angle=swiftshader", "--enable-unsafe-swiftshader"),
    "llvmpipe": ("--use-gl=angle", "--use-angle=gl-egl", "--ignore-gpu-blocklist"),
}


class Chromium:
    def __init__(self, profile_dir, window="540,960", log_path=None, extra_args=(), renderer="swiftshader"):
        binary = chromium_binary()
        if not binary:
            raise BrowserError("no chromium on PATH (scripts/install-deps.sh installs it)")
        args = [binary, "--headless=new", *RENDERERS[renderer], "--remote-debugging-pipe", "--no-first-run",
                "--no-default-browser-check",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--disable-backgrounding-occluded-windows", f"--window-size={window}",
                f"--user-data-dir={profile_dir}", *extra_args, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium refuses to start its sandbox as root
        to_child_r, self._to_child = os.pipe()
        self._from_child, from_child_w = os.pipe()

        def pipes():
            # Chromium reads fd 3 and writes fd 4. Moved up first, so that neither end can be
            # overwritten by the other's dup2; dup2 onto the same number would keep close-on-exec.
            high_r = fcntl.fcntl(to_child_r, fcntl.F_DUPFD, 10)
            high_w = fcntl.fcntl(from_child_w, fcntl.F_DUPFD, 10)
            os.dup2(high_r, 3)
            os.dup2(high_w, 4)

        log = open(log_path, "wb") if log_path else subprocess.DEVNULL
        self.proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                     close_fds=False, preexec_fn=pipes)
        if log_path:
            log.close()
        os.close(to_child_r)
        os.close(from_child_w)
        self._buffer = b""
        self._next_id = 0
        self._events = []

    # --- the pipe: JSON messages ending in NUL
    def _send(self, method, params=None, session=None):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._to_child, json.dumps(message).encode() + b"\0")
        return self._next_id

    def _read_one(self, deadline):
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self._from_child], [], [], min(left, 0.5))
            if ready:
                chunk = os.read(self._from_child, 1 << 20)
                if not chunk:
                    raise BrowserError("chromium closed its pipe (it exited)")
                self._buffer += chunk
            elif self.proc.poll() is not None:
                raise BrowserError(f"chromium exited with {self.proc.returncode}")
        raw, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(raw)

    def call(self, method, params=None, session=None, timeout=30):
        wanted = self._send(method, params, session)
        deadline = time.monotonic() + timeout
        while True:
            message = self._read_one(deadline)
            if message is None:
                raise BrowserError(f"no answer to {method} within {timeout} s")
            if message.get("id") == wanted:
                if "error" in message:
                    raise BrowserError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            if "method" in message:
                self._events.append(message)

    def next_event(self, deadline):
        if self._events:
            return self._events.pop(0)
        message = self._read_one(deadline)
        while message is not None and "method" not in message:
            message = self._read_one(deadline)
        return message

    def page(self):
        targets = self.call("Target.getTargets")["targetInfos"]
        target = next(t for t in targets if t["type"] == "page")
        session = self.call("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True})["sessionId"]
        return Page(self, session, target["targetId"])

    def new_page(self):
        """A second tab of the same browser (same profile and storage)."""
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        return Page(self, session, target)

    def close(self):
        if self.proc.poll() is None:
            try:
                self.call("Browser.close", timeout=10)
            except BrowserError:
                pass
            try:
                self.proc.wait(timeout=15)  # a clean exit writes the profile's storage to disk
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        for fd in (self._to_child, self._from_child):
            try:
                os.close(fd)
            except OSError:
                pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Page:
    def __init__(self, browser, session, target=None):
        self.browser = browser
        self.session = session
        self.target = target
        self.console = []  # (seconds since navigate, text) of every console message
        self.errors = []   # uncaught exceptions
        self.started = time.monotonic()
        self.mark = 0      # where the current document's console lines start
        self.call("Runtime.enable")
        self.call("Page.enable")

    def call(self, method, params=None, timeout=30):
        return self.browser.call(method, params, self.session, timeout)

    def _take(self, event):
        if event.get("sessionId") != self.session:
            return
        method, params = event["method"], event.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append((time.monotonic() - self.started, text))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.errors.append(details.get("exception", {}).get("description") or details.get("text"))

    def pump(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            event = self.browser.next_event(deadline)
            if event is None:
                break
            self._take(event)

    def close(self):
        """Closes the tab."""
        self.browser.call("Target.closeTarget", {"targetId": self.target})

    def navigate(self, url):
        self.started = time.monotonic()
        self.mark = len(self.console)
        self.call("Page.navigate", {"url": url})

    def reload(self):
        self.started = time.monotonic()
        self.mark = len(self.console)
        self.call("Page.reload", {"ignoreCache": True})

    def lines(self):
        """The console lines of the current document."""
        return [text for _, text in self.console[self.mark:]]

    def wait_console(self, predicate, timeout):
        """The first console line since the last navigation that satisfies predicate."""
        seen = self.mark
        deadline = time.monotonic() + timeout
        while True:
            for _, text in self.console[seen:]:
                if predicate(text):
                    return text
            seen = len(self.console)
            if time.monotonic() >= deadline:
                return None
            event = self.browser.next_event(deadline)
            if event is not None:
                self._take(event)

    def evaluate(self, expression, await_promise=False, timeout=30):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": await_promise}, timeout)
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result.get("result", {}).get("value")

    def wait_for(self, expression, timeout, every=0.1):
        """Polls expression until it is truthy; its value, or None after timeout. An expression
        that throws, or a page between two documents, counts as not yet."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                value = self.evaluate(expression)
            except BrowserError:
                value = None
            if value:
                return value
            self.pump(every)
        return None
