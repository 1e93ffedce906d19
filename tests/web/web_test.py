"""The web build played in Debian's Chromium, headless, driven through chromedriver.

Serves the site folder on 127.0.0.1 with Python's own server, loads the page and plays it
with keys and clicks as a player would, reading what the game prints from the browser's
console and what it draws from the canvas.

    web_test.py SITE_DIR LAYOUT_TOOL CASE

CASE: play (the menu, F7, keys into a game, the ball, a click on the scaled canvas, the
audio, Quit), or frame_rate (60 game frames a second with the browser's frame limit off).
The button boxes come from LAYOUT_TOOL (kelvara_layout_positions), run in the folder with
the desktop build's assets.
"""

import re
import subprocess
import sys

from browser import Browser, Failure, check, wait_for

BASE_WIDTH, BASE_HEIGHT = 1200, 800
# A page smaller than the canvas: the game is shown at three quarters of its size.
PAGE_WIDTH, PAGE_HEIGHT = 900, 600
RED, BLACK, WHITE = (255, 0, 0), (0, 0, 0), (255, 255, 255)


class Layout:
    """Where the game lays out its buttons and ground, from the game's own layout code."""

    def __init__(self, tool):
        lines = subprocess.run([tool, str(BASE_WIDTH), str(BASE_HEIGHT)], check=True,
                               capture_output=True, text=True).stdout.splitlines()
        self.buttons = {}
        for line in lines:
            words = line.split(" ")
            if words[0] == "button":
                menu, numbers, label = words[1], words[2:6], " ".join(words[6:])
                self.buttons[(menu, label)] = tuple(int(n) for n in numbers)
            elif words[0] == "ground_line":
                self.ground_line = int(words[1])

    def box(self, menu, label):
        return self.buttons[(menu, label)]

    def centre(self, menu, label):
        left, top, width, height = self.box(menu, label)
        return left + width // 2, top + height // 2

    def click_line(self, menu, label):
        """The line of a click on the button's centre, as a pattern: a page shows the game
        scaled and reports the mouse in whole pixels of its own, so the game may see the click
        a pixel or so off its centre, on the same button."""
        left, top, width, height = self.box(menu, label)
        x, y = self.centre(menu, label)
        near = lambda centre: "(" + "|".join(str(centre + d) for d in range(-2, 3)) + ")"
        return (re.escape(f"{label} clicked at (") + near(x) + ", " + near(y) +
                re.escape(f"), rect: [{left}, {top}, {width}, {height}]"))


def button_drawn(browser, box):
    left, top, _, _ = box
    return (browser.pixel(left, top) == RED and browser.pixel(left + 2, top + 2) == BLACK)


def menu_drawn(browser, layout, menu):
    return all(button_drawn(browser, box) for (each, _), box in layout.buttons.items()
               if each == menu)


def ball_within(browser, layout, left, right):
    """Whether the white of the ball, in the ten rows above the ground line, lies between."""
    span = browser.span_of(WHITE, layout.ground_line - 10, 10)
    return span is not None and left <= span[0] and span[1] <= right


def check_play(browser, layout):
    middle = BASE_WIDTH // 2
    wait_for("the main menu was not drawn", lambda: menu_drawn(browser, layout, "main"))
    check(browser.scale() == PAGE_WIDTH / BASE_WIDTH,
          f"the canvas is shown at {browser.scale()}, not fitted to the page")
    check(browser.printed("Playing menu music"), "no menu music line")

    browser.press("F7")
    wait_for("F7 printed no track line", lambda: browser.printed("current track: None"))
    # The music comes after the first frame, the menu's own first, while the game runs on.
    frames = browser.script("return Module.kelvaraFrames")
    wait_for("the menu music never arrived", lambda: browser.script(
        "return Module.FS.analyzePath('sounds/menu.wav').exists"), timeout=60)
    check(browser.script("return Module.kelvaraFrames") > frames, "the game stood still")

    browser.press("ArrowDown")
    browser.press("Enter")
    wait_for("Down and Return did not start an endless game",
             lambda: browser.printed("Entering endless mode, starting music."))
    check(browser.printed("Endless Mode chosen with the keyboard"), "no keyboard choice line")
    wait_for("the audio did not start after the first key",
             lambda: browser.script("return Module.SDL2.audioContext.state") == "running")
    browser.press("F7")
    wait_for("F7 in the endless game printed no playlist track",
             lambda: browser.printed_matching(r"current track: (?!None).+"))

    wait_for("the ball did not show in the middle",
             lambda: ball_within(browser, layout, middle - 40, middle + 40))
    browser.hold("d", lambda: ball_within(browser, layout, middle + 100, BASE_WIDTH),
                 "the ball did not roll right while D was held")
    browser.hold("a", lambda: ball_within(browser, layout, 0, middle - 100),
                 "the ball did not roll left while A was held")

    browser.hide_for_a_moment()
    wait_for("a hidden tab did not pause the game", lambda: menu_drawn(browser, layout, "pause"))
    browser.press("Escape")
    wait_for("Escape did not resume the game", lambda: not menu_drawn(browser, layout, "pause"))
    # Hidden without losing the focus first, as a browser may hide a tab.
    browser.script("Object.defineProperty(document, 'hidden', {get: () => true});"
                   "Object.defineProperty(document, 'visibilityState', {get: () => 'hidden'});"
                   "document.dispatchEvent(new Event('visibilitychange'));")
    wait_for("a tab hidden with its focus kept did not pause the game",
             lambda: menu_drawn(browser, layout, "pause"))
    browser.click(*layout.centre("pause", "Main Menu"))
    wait_for("a click on the scaled canvas did not choose Main Menu",
             lambda: browser.printed_matching(layout.click_line("pause", "Main Menu")))
    wait_for("Main Menu did not lead to the menu", lambda: browser.printed("Going to menu"))

    wait_for("the main menu was not drawn again", lambda: menu_drawn(browser, layout, "main"))
    browser.click(*layout.centre("main", "Quit"))
    wait_for("Quit did not end the game",
             lambda: "Reload the page to play again" in browser.note())
    check(browser.printed_matching(layout.click_line("main", "Quit")), "no Quit click line")
    errors = browser.errors()
    check(not errors, f"the console shows errors: {errors}")


def check_frame_rate(browser, _layout):
    wait_for("the game ran no frame", lambda: browser.script("return Module.kelvaraFrames") > 0)
    start = browser.frame_counts()
    # A count of the browser's callbacks, not a length of time: enough for a steady rate.
    wait_for("the browser called back too slowly",
             lambda: browser.frame_counts()[1] - start[1] >= 600, timeout=30)
    end = browser.frame_counts()
    seconds = (end[2] - start[2]) / 1000
    frames_per_second = (end[0] - start[0]) / seconds
    callbacks_per_second = (end[1] - start[1]) / seconds
    print(f"{callbacks_per_second:.0f} callbacks and {frames_per_second:.1f} game frames a second")
    # Faster than any game frame rate the gate lets through: it had callbacks to skip.
    check(callbacks_per_second >= 75, "the browser's frame limit held the callbacks")
    check(50 <= frames_per_second <= 61, f"{frames_per_second:.1f} game frames a second, not 60")


CASES = {
    "play": (check_play, []),
    "frame_rate": (check_frame_rate, ["--disable-frame-rate-limit", "--disable-gpu-vsync"]),
}


def main():
    site, tool, case = sys.argv[1:4]
    run, flags = CASES[case]
    layout = Layout(tool)
    try:
        with Browser(site, PAGE_WIDTH, PAGE_HEIGHT, flags) as browser:
            run(browser, layout)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
    print(f"web {case} test passed")


if __name__ == "__main__":
    main()
