"""A page of the web build in Debian's headless Chromium, served on 127.0.0.1.

The tests and the benchmark share it: it starts scripts/serve-web.py on the site folder
and Chromium through Debian's chromedriver (no browser is downloaded), and stops both, by
their own process ids, however the run ends.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "serve-web.py")
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
# Headless, as root in a container, with nothing of its own going to the network.
FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync"]
KEYS = {"F7": Keys.F7, "ArrowDown": Keys.ARROW_DOWN, "Enter": Keys.ENTER,
        "Escape": Keys.ESCAPE}
TIMEOUT = 20.0


class Failure(Exception):
    """A check that did not hold; its message says which."""


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(message, condition, timeout=TIMEOUT):
    """Polls `condition` until it holds, or fails with `message` after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise Failure(message)
        time.sleep(0.05)


# A console entry of console.log("text") reads: URL LINE:COLUMN "text".
CONSOLE_TEXT = re.compile(r'^\S+ \d+:\d+ (".*")$')


class Browser:
    def __init__(self, site, width, height, flags=(), before_load=None):
        self.site = site
        self.width, self.height = width, height
        self.flags = list(flags)
        self.before_load = before_load
        self.lines = []
        self.entries = []
        self.server = None
        self.driver = None
        self.profile = None

    def __enter__(self):
        try:
            self.url = self._serve()
            self._open()
            self.driver.get(self.url)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *_):
        if self.driver is not None:
            service = self.driver.service.process
            self.driver.quit()
            if service is not None and service.poll() is None:
                service.kill()
                service.wait()
        if self.server is not None:
            self.server.terminate()
            self.server.wait()
        if self.profile is not None:
            shutil.rmtree(self.profile, ignore_errors=True)

    def _serve(self):
        self.server = subprocess.Popen([sys.executable, SERVER, self.site, "0"],
                                       stdout=subprocess.PIPE, text=True)
        first = self.server.stdout.readline()
        port = re.search(r"http://127\.0\.0\.1:(\d+)/", first)
        check(port is not None, f"the web server did not start: {first!r}")
        return f"http://127.0.0.1:{port.group(1)}/"

    def _open(self):
        self.profile = tempfile.mkdtemp(prefix="kelvara-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in FLAGS + self.flags + [f"--user-data-dir={self.profile}"]:
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": self.width, "height": self.height, "deviceScaleFactor": 1,
                  "mobile": False})
        if self.before_load is not None:
            self.before_load(self)

    def cdp(self, command, arguments=None):
        return self.driver.execute_cdp_cmd(command, arguments or {})

    def script(self, code, *arguments):
        return self.driver.execute_script(code, *arguments)

    # --- what the game prints ---

    def _read_console(self):
        for entry in self.driver.get_log("browser"):
            self.entries.append(entry)
            text = CONSOLE_TEXT.match(entry["message"])
            if text is not None and entry.get("source") == "console-api":
                self.lines.append(json.loads(text.group(1)))

    def printed(self, line):
        self._read_console()
        return line in self.lines

    def printed_matching(self, pattern):
        self._read_console()
        return any(re.fullmatch(pattern, line) for line in self.lines)

    def errors(self):
        self._read_console()
        return [entry["message"] for entry in self.entries if entry["level"] == "SEVERE"]

    # --- what the page shows ---

    def note(self):
        return self.script("const note = document.getElementById('note');"
                           "return note.hidden ? '' : note.textContent;")

    def scale(self):
        return self.script("const canvas = document.getElementById('canvas');"
                           "return canvas.getBoundingClientRect().width / canvas.width;")

    def pixel(self, x, y):
        """The colour (R, G, B) of the game's own pixel at (x, y) of the canvas."""
        return tuple(self.script(
            "const canvas = document.getElementById('canvas');"
            "return Array.from(canvas.getContext('2d').getImageData("
            "arguments[0], arguments[1], 1, 1).data.slice(0, 3));", x, y))

    def span_of(self, colour, top, rows):
        """The leftmost and rightmost column of `colour` in the rows from `top`, or None."""
        span = self.script(
            "const canvas = document.getElementById('canvas');"
            "const [r, g, b, top, rows] = arguments;"
            "const data = canvas.getContext('2d').getImageData(0, top, canvas.width, rows).data;"
            "let left = -1, right = -1;"
            "for (let i = 0; i < data.length; i += 4) {"
            "  if (data[i] === r && data[i + 1] === g && data[i + 2] === b) {"
            "    const x = (i / 4) % canvas.width;"
            "    if (left < 0 || x < left) left = x;"
            "    if (x > right) right = x;"
            "  }"
            "}"
            "return left < 0 ? null : [left, right];", *colour, top, rows)
        return None if span is None else tuple(span)

    def frame_counts(self):
        """The game's frames and the browser's callbacks so far, and the page's clock (ms)."""
        return tuple(self.script("return [Module.kelvaraFrames, Module.kelvaraCallbacks,"
                                 " performance.now()];"))

    # --- what the player does ---

    def press(self, key):
        ActionChains(self.driver).send_keys(KEYS.get(key, key)).perform()

    def hold(self, key, condition, message):
        """Holds the key down until `condition` holds (or fails with `message`)."""
        ActionChains(self.driver).key_down(KEYS.get(key, key)).perform()
        try:
            wait_for(message, condition)
        finally:
            ActionChains(self.driver).key_up(KEYS.get(key, key)).perform()

    def hide_for_a_moment(self):
        """Turns to a new tab, which hides this one, and back; fails unless the page saw
        itself hidden."""
        self.script("window.kelvaraTestHidden = false;"
                    "document.addEventListener('visibilitychange', () => {"
                    "  if (document.hidden) window.kelvaraTestHidden = true; });")
        page = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self.driver.get("about:blank")
        self.driver.close()
        self.driver.switch_to.window(page)
        check(self.script("return window.kelvaraTestHidden"), "the page was never hidden")

    def click(self, x, y):
        """A left click on the game's pixel (x, y), wherever the page shows it."""
        left, top, scale = self.script(
            "const canvas = document.getElementById('canvas');"
            "const box = canvas.getBoundingClientRect();"
            "return [box.left, box.top, box.width / canvas.width];")
        at = {"x": left + (x + 0.5) * scale, "y": top + (y + 0.5) * scale}
        self.cdp("Input.dispatchMouseEvent", {"type": "mouseMoved", **at})
        for kind in ("mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent",
                     {"type": kind, "button": "left", "clickCount": 1, **at})
