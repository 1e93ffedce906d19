"""The web build's figures, in Debian's headless Chromium: the time to the menu's first frame
and the bytes fetched before it, over a network throttled to 20 Mbit/s with 40 ms round trips
(median of RUNS fresh browsers); and the endless game's heaviest frame (bench/endless_frame.cpp
built for the browser) beside the desktop build's.

    web_bench.py WEB_BUILD_DIR NATIVE_WORST_MS
"""

import os
import re
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, wait_for  # noqa: E402

RUNS = 5
MEGABIT = 1_000_000 / 8
THROTTLE = {"offline": False, "latency": 40, "downloadThroughput": 20 * MEGABIT,
            "uploadThroughput": 20 * MEGABIT}
PAGE = (900, 600)


def throttle(browser):
    browser.cdp("Network.enable")
    browser.cdp("Network.emulateNetworkConditions", THROTTLE)


def first_frame(site):
    """Milliseconds from the navigation to the first frame, the bytes fetched by then, and the
    moments the game's code and data were in and its window open."""
    with Browser(site, *PAGE, before_load=throttle) as browser:
        wait_for("the page drew no frame", lambda: browser.script(
            "return typeof Module.kelvaraFirstFrame === 'number'"), timeout=60)
        return browser.script(
            "const first = Module.kelvaraFirstFrame;"
            "const fetched = performance.getEntriesByType('navigation')"
            "  .concat(performance.getEntriesByType('resource'))"
            "  .filter((entry) => entry.responseEnd <= first);"
            "return [first, fetched.reduce((sum, entry) => sum + entry.transferSize, 0),"
            "        Module.kelvaraStarting, Module.kelvaraWindowOpen];")


def browser_worst_frame(bench_site):
    with Browser(bench_site, *PAGE) as browser:
        pattern = r"endless worst frame: ([0-9.]+) ms, floor: .*"
        wait_for("the frame benchmark printed no result",
                 lambda: browser.printed_matching(pattern), timeout=300)
        line = next(each for each in browser.lines if re.fullmatch(pattern, each))
        return float(re.fullmatch(pattern, line).group(1))


def main():
    build, native_worst = sys.argv[1], float(sys.argv[2])
    runs = [first_frame(os.path.join(build, "site")) for _ in range(RUNS)]
    times = [run[0] for run in runs]
    sizes = [run[1] for run in runs]
    print(f"web first frame (20 Mbit/s, 40 ms): median {statistics.median(times):.0f} ms "
          f"(runs {', '.join(f'{t:.0f}' for t in times)}), "
          f"{statistics.median(sizes) / 1000:.0f} KB fetched before it")
    median_run = sorted(runs)[len(runs) // 2]
    print(f"web first frame, median run: code and data in at {median_run[2]:.0f} ms, "
          f"window open at {median_run[3]:.0f} ms, first frame at {median_run[0]:.0f} ms")
    worst = browser_worst_frame(os.path.join(build, "bench"))
    print(f"web endless worst frame: {worst:.2f} ms, native {native_worst:.2f} ms, "
          f"ratio {worst / native_worst:.1f}")


if __name__ == "__main__":
    main()
