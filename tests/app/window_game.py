"""A game in a real window on a virtual display of its own, tapped with a real pointer from
outside (xdotool), the way a player would, while its automation driver only watches: which scene
is on, whether a panel shows, where on the window a button lies, and pictures."""
import json
import os
import shutil
import subprocess
import time


class Failure(Exception):
    pass


class Game:
    # Real seconds the whole script may take: ample for a machine busy with other builds, and
    # short of CTest's limit, so that a step that never comes is named rather than killed.
    BUDGET = 540
    # Game seconds a battle may last before it counts as one that never ends.
    BATTLE_LIMIT = 600

    def __init__(self, binary, work):
        self.work = work
        self.deadline = time.time() + self.BUDGET
        self.display = start_display(work)
        self.env = dict(os.environ, DISPLAY=self.display, SDL_VIDEODRIVER="x11",
                        SDL_AUDIODRIVER="dummy")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.proc = subprocess.Popen(
            [binary, "--windowed", "--driver", "--data-dir", os.path.join(work, "data"),
             "--seed", "5", "--scene", "map"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=open(os.path.join(work, "game.log"), "w"), text=True, env=self.env)
        self.window = None

    def ask(self, request):
        self.proc.stdin.write(json.dumps(request) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise Failure("the game ended while asked %s" % request)
        return json.loads(line)

    def scene(self):
        return self.ask({"cmd": "scene"}).get("name")

    def shown(self, path):
        answer = self.ask({"cmd": "find", "path": path})
        return bool(answer.get("found") and answer.get("activeInHierarchy"))

    def wait(self, what, condition):
        # Polled until it holds or the script's time is up: a loaded machine only takes longer.
        start = time.time()
        while not condition():
            if time.time() > self.deadline:
                raise Failure("waited %.0f s for %s" % (time.time() - start, what))
            time.sleep(0.2)

    def fight(self, what):
        """Fast-forwards the battle on screen until its results show; answers the game seconds
        it took. Fails on a battle longer than BATTLE_LIMIT game seconds."""
        played = 0
        while not self.shown("Canvas/EndPanel"):
            if played >= self.BATTLE_LIMIT:
                raise Failure("%s did not end in %d s of game time" % (what, played))
            if time.time() > self.deadline:
                raise Failure("%s did not end: %d s of game time played when the time was up"
                              % (what, played))
            self.ask({"cmd": "advance", "seconds": 5})
            played += 5
        print("%s ended after %d s of game time" % (what, played))
        return played

    def window_id(self):
        if self.window is None:
            out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                  "arrowfen"], capture_output=True, text=True, env=self.env,
                                 timeout=max(20, self.deadline - time.time())).stdout.split()
            if not out:
                raise Failure("no game window on the display")
            self.window = out[0]
        return self.window

    def point(self, path):
        answer = self.ask({"cmd": "point", "path": path})
        if not answer.get("ok"):
            raise Failure("no point for %s: %s" % (path, answer.get("error")))
        return [int(round(v)) for v in answer["window"]]

    def tap(self, path):
        # A button still sliding or growing into place is tapped where it comes to rest.
        self.wait("%s to show" % path, lambda: self.shown(path))
        where = self.point(path)
        for _ in range(20):
            time.sleep(0.15)
            again = self.point(path)
            if again == where:
                break
            where = again
        subprocess.run(["xdotool", "mousemove", "--window", self.window_id(), str(where[0]),
                        str(where[1]), "click", "1"], env=self.env, check=True, timeout=10)
        print("tapped %s at %s" % (path, where))

    def drag(self, source, target):
        # Pressed on one object, moved in steps and released on another, as a finger drags.
        start, end = self.point(source), self.point(target)
        window = self.window_id()
        run = lambda *args: subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env,
                                           check=True, timeout=10)
        run("mousemove", "--window", window, start[0], start[1])
        run("mousedown", 1)
        for k in range(1, 9):
            x = start[0] + (end[0] - start[0]) * k // 8
            y = start[1] + (end[1] - start[1]) * k // 8
            time.sleep(0.05)
            run("mousemove", "--window", window, x, y)
        time.sleep(0.1)
        run("mouseup", 1)
        print("dragged %s to %s" % (source, target))

    def close_ad(self):
        # An advertisement over the game is closed with its own close button, as a player does.
        if self.shown("AdClose"):
            self.tap("AdClose")
            return True
        return False

    def text(self, path):
        return self.ask({"cmd": "get", "path": path, "component": "Text",
                         "field": "text"}).get("value")

    def picture(self, name):
        self.ask({"cmd": "screenshot", "file": os.path.join(self.work, name + ".png")})

    def close(self):
        try:
            self.ask({"cmd": "quit"})
            self.proc.wait(timeout=10)
        except Exception:
            self.proc.kill()
        self.display_proc.terminate()


def start_display(work):
    # -displayfd picks a free display number and tells us which.
    read, write = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=[write],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise Failure("the virtual display did not start")
        number += chunk
    os.close(read)
    Game.display_proc = proc
    return ":" + number.decode().strip()


def log_errors(game):
    # Error lines and missing resources in the game's log so far.
    return [l for l in game.ask({"cmd": "log", "since": 0})["lines"]
            if "missing resource" in l or l.startswith("error")]


def play(binary, work, script, prepare=None, name="script"):
    """Runs `script(game)` against a fresh game in a window, in `work` (emptied first); answers
    the exit code. `prepare(data_dir)` may store a record before the game starts."""
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print("%s is not installed" % tool)
            return 1
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    if prepare:
        prepare(os.path.join(work, "data"))
    game = Game(binary, work)
    try:
        script(game)
        errors = log_errors(game)
        if errors:
            raise Failure("the log has errors: %s" % errors[:5])
    except Failure as failure:
        print("FAILED:", failure)
        game.picture("failure")
        print("pictures and the game's log are in", work)
        return 1
    finally:
        game.close()
    print("%s done; pictures in %s" % (name, work))
    return 0
