#!/usr/bin/env python3
"""End-to-end checks of the launcher under Wine on a virtual display (run by tests/e2e/run.sh,
which sets WINEPREFIX, DISPLAY and the Wine environment). Argument: a work folder holding the
sample medium in WORK/medium. Each check starts autorun.exe, drives it with xdotool, and reads
what the medium's stub programs recorded in stub-calls.jsonl."""
import json
import os
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REFERENCE = os.path.join(HERE, "reference", "launcher.png")
WIDTH, HEIGHT = 621, 449
# Button centres in client pixels.
GUIDE, EXIT, PRODUCT, READER = (119, 168), (119, 383), (119, 239), (119, 309)
VIEW = (240, 41, 375, 404)  # the view's bounds; its content is the view's own business

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def run(*cmd):
    return subprocess.run(cmd, check=True, capture_output=True, text=True).stdout


def wine_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def xdotool(*args):
    return run("xdotool", *args)


def wineserver_kill():
    subprocess.run(["wineserver", "-k"], capture_output=True)
    subprocess.run(["wineserver", "-w"], capture_output=True)


class Launcher:
    """autorun.exe of `medium`, started from `cwd`; the window's id and position once shown."""

    def __init__(self, medium, cwd, env=None):
        self.medium = medium
        xdotool("mousemove", "0", "0")  # no hover glow in the screenshots
        # On a busy machine a start can meet the Wine server of the check before still shutting
        # down, and Wine gives up at once: such a start is tried once more. A launcher that
        # ends by itself ends again and still fails the check.
        for attempt in (1, 2):
            self.proc = subprocess.Popen(["wine", os.path.join(medium, "autorun.exe")], cwd=cwd,
                                         env=dict(os.environ, **(env or {})),
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                self.window = self._wait_window()
                break
            except RuntimeError as e:
                if attempt == 2 or self.proc.poll() is None:
                    raise RuntimeError("%s (exit code %s)" % (e, self.proc.poll()))
                print("     (autorun.exe ended at once with exit code %s; starting it again)"
                      % self.proc.returncode, flush=True)
                wineserver_kill()
        geo = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", self.window).split())
        self.x, self.y = int(geo["X"]), int(geo["Y"])
        self.w, self.h = int(geo["WIDTH"]), int(geo["HEIGHT"])
        time.sleep(1.5)  # every control painted

    def _wait_window(self):
        deadline = time.time() + 60
        while time.time() < deadline:
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^ORVAN Setup$"],
                                 capture_output=True, text=True).stdout.split()
            if out:
                return out[0]
            if self.proc.poll() is not None:
                raise RuntimeError("autorun.exe ended before showing its window")
            time.sleep(0.2)
        raise RuntimeError("the launcher's window did not appear")

    def click(self, at):
        xdotool("mousemove", str(self.x + at[0]), str(self.y + at[1]), "click", "1")

    def keys(self, *names):
        xdotool("windowfocus", "--sync", self.window)
        for name in names:
            xdotool("key", name)
            time.sleep(0.3)

    def screenshot(self, path):
        run("import", "-window", "root", "-crop", "%dx%d+%d+%d" % (WIDTH, HEIGHT, self.x, self.y), "+repage", path)

    def ended(self, timeout):
        try:
            self.proc.wait(timeout=timeout)
            return True
        except subprocess.TimeoutExpired:
            return False

    def stop(self):
        wineserver_kill()
        self.proc.wait(timeout=30)


def read_lines(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def wait_lines(path, count, timeout=20):
    deadline = time.time() + timeout
    while time.time() < deadline:
        lines = read_lines(path)
        if len(lines) >= count:
            time.sleep(0.5)  # nothing more should arrive
            return read_lines(path)
        time.sleep(0.2)
    return read_lines(path)


def expected_calls(medium, cwd):
    """What each button's stub records: the shell quotes the program path, keeping the trailing
    space of the literal inside the quotes; the guide's path is one argument."""
    folder = wine_path(medium) + "\\"
    guide = folder + "hdsd.pdf"
    guide_arg = '"%s"' % guide if " " in guide else guide
    cwd = wine_path(cwd)
    reader = folder + "PdfFiles\\FoxitReader\\Foxit Reader.exe"
    return {
        "guide": {"exe": reader, "cmdline": '"%s " %s' % (reader, guide_arg), "cwd": cwd},
        "product": {"exe": folder + "setup.exe", "cmdline": '"%ssetup.exe "' % folder, "cwd": cwd},
        "reader": {"exe": folder + "foxit\\Setup.exe", "cmdline": '"%sfoxit\\Setup.exe"' % folder, "cwd": cwd},
    }


def fresh_medium(work, name, source):
    path = os.path.join(work, name)
    shutil.rmtree(path, ignore_errors=True)
    shutil.copytree(source, path)
    for f in ("stub-calls.jsonl", "stub-ends.jsonl"):
        if os.path.exists(os.path.join(path, f)):
            os.remove(os.path.join(path, f))
    return path


def check_calls(medium, cwd, names, what):
    calls = os.path.join(medium, "stub-calls.jsonl")
    lines = wait_lines(calls, len(names))
    want = [expected_calls(medium, cwd)[n] for n in names]
    if not check(lines == want, what):
        print("  expected: %s\n  got:      %s" % (json.dumps(want, ensure_ascii=False),
                                                  json.dumps(lines, ensure_ascii=False)))


def test_window_and_mouse(work, plain, cwd):
    medium = fresh_medium(work, "mouse", plain)
    app = Launcher(medium, cwd)
    sw, sh = map(int, xdotool("getdisplaygeometry").split())
    check((app.w, app.h) == (WIDTH, HEIGHT),
          "the window is %dx%d with no frame (got %dx%d)" % (WIDTH, HEIGHT, app.w, app.h))
    check((app.x, app.y) == ((sw - WIDTH) // 2, (sh - HEIGHT) // 2),
          "the window is centred on the %dx%d screen (at %d,%d)" % (sw, sh, app.x, app.y))
    check_screenshot(app, work)
    colours = view_colours(app, work, "view")
    check(colours > 8, "the view shows the introduction (%d colours inside it)" % colours)
    check_button_states(app, work)  # ends with one click on the product button
    # Each click starts a new instance: two clicks, two records.
    for at in (GUIDE, GUIDE, PRODUCT, READER, READER):
        app.click(at)
        time.sleep(0.8)
    check_calls(medium, cwd, ["product", "guide", "guide", "product", "reader", "reader"],
                "mouse: each button starts its program with the exact file, parameters and folder, once per click")
    check(app.proc.poll() is None, "mouse: the launcher keeps running after starting programs")
    app.stop()


def check_button_states(app, work):
    """The product button looks different at rest, under the mouse (glow) and held down."""
    box = "206x34+%d+%d" % (app.x + PRODUCT[0] - 103, app.y + PRODUCT[1] - 17)

    def grab(name):
        path = os.path.join(work, "button-%s.png" % name)
        run("import", "-window", "root", "-crop", box, "+repage", path)
        return path

    def differing(a, b):
        out = subprocess.run(["compare", "-metric", "AE", "-fuzz", "3%", a, b, "null:"],
                             capture_output=True, text=True).stderr.split()
        return float(out[0]) if out else 0.0

    rest = grab("rest")
    xdotool("mousemove", str(app.x + PRODUCT[0]), str(app.y + PRODUCT[1]))
    time.sleep(0.5)
    hover = grab("hover")
    xdotool("mousedown", "1")
    time.sleep(0.5)
    pressed = grab("pressed")
    xdotool("mouseup", "1")
    time.sleep(0.5)
    check(differing(rest, hover) > 200 and differing(hover, pressed) > 200,
          "the glass button glows under the mouse and looks pressed while held (%d, %d pixels change)"
          % (differing(rest, hover), differing(hover, pressed)))


def view_colours(app, work, name):
    """How many colours the inside of the view shows: one when it is empty."""
    shot = os.path.join(work, "%s.png" % name)
    app.screenshot(shot)
    inside = "%dx%d+%d+%d" % (VIEW[2] - 8, VIEW[3] - 8, VIEW[0] + 4, VIEW[1] + 4)
    return int(run("convert", shot, "-crop", inside, "+repage", "-format", "%k", "info:").strip())


def check_screenshot(app, work):
    shot = os.path.join(work, "launcher.png")
    app.screenshot(shot)
    if os.environ.get("UPDATE_REFERENCE") == "1":
        os.makedirs(os.path.dirname(REFERENCE), exist_ok=True)
        shutil.copyfile(shot, REFERENCE)
        print("note reference screenshot rewritten: " + REFERENCE)
        return
    mask = "rectangle %d,%d %d,%d" % (VIEW[0], VIEW[1], VIEW[0] + VIEW[2] - 1, VIEW[1] + VIEW[3] - 1)
    masked = []
    for name, src in (("shot", shot), ("reference", REFERENCE)):
        out = os.path.join(work, "masked-%s.png" % name)
        run("convert", src, "-fill", "black", "-draw", mask, out)
        masked.append(out)
    diff = os.path.join(work, "launcher-diff.png")
    result = subprocess.run(["compare", "-metric", "AE", "-fuzz", "10%", masked[0], masked[1], diff],
                            capture_output=True, text=True)
    try:
        differing = float(result.stderr.split()[0])
    except (IndexError, ValueError):
        differing = float("inf")
    limit = WIDTH * HEIGHT // 100  # 1 % of the window: font hinting, not a missing control
    check(differing <= limit, "the screenshot matches the reference outside the view (%s pixels differ, "
          "limit %d; %s)" % (differing, limit, shot))


def test_keyboard(work, plain, cwd):
    medium = fresh_medium(work, "keyboard", plain)
    app = Launcher(medium, cwd)
    # Focus starts on the guide button; the tab order is guide, exit, product, reader, view.
    app.keys("Return")                  # guide
    app.keys("Tab", "Tab", "space")     # product
    app.keys("Tab", "Return")           # reader
    app.keys("Tab", "Tab", "Return")    # past the view, back to the guide
    check_calls(medium, cwd, ["guide", "product", "reader", "guide"],
                "keyboard: Enter and Space start each button's program, Tab follows the tab order")
    app.keys("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "Return")  # view, reader, product, exit
    check(app.ended(15) and app.proc.returncode == 0,
          "keyboard: Enter on the exit button ends the launcher with exit code 0")
    check(len(read_lines(os.path.join(medium, "stub-calls.jsonl"))) == 4, "keyboard: exit starts nothing")
    wineserver_kill()


def test_exit_leaves_programs_running(work, plain, cwd):
    medium = fresh_medium(work, "exit", plain)
    app = Launcher(medium, cwd, env={"MEDIUM_STUB_LINGER_MS": "6000"})
    app.click(PRODUCT)
    started = len(wait_lines(os.path.join(medium, "stub-calls.jsonl"), 1)) == 1
    app.click(EXIT)
    ended = app.ended(15)
    ends = os.path.join(medium, "stub-ends.jsonl")
    still_running = ended and not os.path.exists(ends)
    check(started and ended and app.proc.returncode == 0, "exit: the exit button ends the launcher with exit code 0")
    check(still_running and len(wait_lines(ends, 1, timeout=20)) == 1,
          "exit: the installer started before keeps running and ends on its own")
    wineserver_kill()


def test_damaged_introductions(work, plain, cwd):
    with open(os.path.join(plain, "gioithieu.rtf"), "rb") as f:
        rtf = f.read()
    cases = {
        "missing": None,
        "truncated": rtf[: len(rtf) // 2],       # braces left open, a picture cut short
        "not-rtf": b"\x00\xffPK\x03\x04 garbage {\\",
        "empty": b"",
    }
    for name, content in cases.items():
        medium = fresh_medium(work, "rtf-" + name, plain)
        path = os.path.join(medium, "gioithieu.rtf")
        if content is None:
            os.remove(path)
        else:
            with open(path, "wb") as f:
                f.write(content)
        try:
            app = Launcher(medium, cwd)
        except RuntimeError as e:
            check(False, "introduction %s: the window appears (%s)" % (name, e))
            wineserver_kill()
            continue
        colours = view_colours(app, work, "rtf-" + name)
        if not content:
            check(colours == 1, "introduction %s: the view is empty (%d colour(s) inside it)" % (name, colours))
        elif name == "truncated":
            check(colours > 8, "introduction %s: the view shows the part before the damage (%d colours)"
                  % (name, colours))
        app.click(READER)
        check_calls(medium, cwd, ["reader"], "introduction %s: the window appears and the buttons work" % name)
        app.stop()


def test_vietnamese_path(work, plain):
    parent = os.path.join(work, "Đĩa cài đặt ORVAN 8.7")
    os.makedirs(parent, exist_ok=True)
    medium = fresh_medium(parent, "Bộ cài", plain)
    cwd = parent
    app = Launcher(medium, cwd)
    colours = view_colours(app, work, "vietnamese-path")
    check(colours > 8, "spaces and Vietnamese letters in the path: the view shows the introduction")
    app.click(GUIDE)
    app.click(PRODUCT)
    time.sleep(0.5)
    app.keys("Tab", "Tab", "Tab", "Return")  # from the product button: reader, view, guide
    check_calls(medium, cwd, ["guide", "product", "guide"],
                "spaces and Vietnamese letters in the path: the programs start, the guide is one argument")
    app.stop()


def test_run_process(work, plain, checker):
    """The run-and-wait routine, which no button uses: it starts the program from the program's
    own folder, quotes a program path with spaces, waits only for a process it created."""
    parent = os.path.join(work, "Chạy thử")
    os.makedirs(parent, exist_ok=True)
    medium = fresh_medium(parent, "đĩa", plain)
    stub = os.path.join(medium, "setup.exe")
    result = subprocess.run(["wine", checker, wine_path(stub)], cwd=work, capture_output=True, text=True,
                            timeout=120)
    for line in result.stdout.splitlines():
        print("     run-and-wait: " + line.strip())
    check(result.returncode == 0, "run-and-wait: waits for the program it started, not for a missing one")
    exe = wine_path(stub)
    want = [{"exe": exe, "cmdline": '"%s"' % exe, "cwd": wine_path(medium)},
            {"exe": exe, "cmdline": '"%s" /quiet /log x.txt' % exe, "cwd": wine_path(medium)}]
    check(read_lines(os.path.join(medium, "stub-calls.jsonl")) == want,
          "run-and-wait: the command line quotes the program, and the program's folder is current")
    wineserver_kill()


def main():
    work = os.path.abspath(sys.argv[1])
    checker = os.path.abspath(sys.argv[2])
    plain = os.path.join(work, "medium")
    cwd = os.path.join(work, "elsewhere")  # the launcher need not start in its own folder
    os.makedirs(cwd, exist_ok=True)
    for test in (lambda: test_window_and_mouse(work, plain, cwd),
                 lambda: test_keyboard(work, plain, cwd),
                 lambda: test_exit_leaves_programs_running(work, plain, cwd),
                 lambda: test_damaged_introductions(work, plain, cwd),
                 lambda: test_vietnamese_path(work, plain),
                 lambda: test_run_process(work, plain, checker)):
        try:
            test()
        except Exception as e:  # a check that cannot run is a failure, and the rest still run
            check(False, "%s: %s" % (type(e).__name__, e))
            wineserver_kill()
    print("%d failure(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
