#!/usr/bin/env python3
"""Plays map -> opening -> map -> battle -> results -> map -> power-up -> map in a real window, with
real pointer clicks from outside the game (xdotool on a virtual display), the way a player would
tap.

The game runs in real time beside its automation driver, which is used only to watch: which scene
is on, whether a panel shows, where on the window a button lies, and pictures. The one shortcut
is the battle itself, which the driver fast-forwards instead of waiting a minute of real time.

    window_round_trip.py MARROWFEN WORK_DIR
"""
import json
import os
import shutil
import subprocess
import sys
import time


class Failure(Exception):
    pass


class Game:
    def __init__(self, binary, work):
        self.work = work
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

    def wait(self, what, condition, seconds=20):
        end = time.time() + seconds
        while time.time() < end:
            if condition():
                return
            time.sleep(0.2)
        raise Failure("waited %g s for %s" % (seconds, what))

    def window_id(self):
        if self.window is None:
            out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                  "arrowfen"], capture_output=True, text=True, env=self.env,
                                 timeout=20).stdout.split()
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


def round_trip(game):
    game.wait("the map", lambda: game.scene() == "map")
    # A new game goes on to the opening: the hero walks by itself, a tap tells the next line.
    game.wait("the opening", lambda: game.scene() == "op")
    end = time.time() + 60
    while game.scene() == "op":
        if time.time() > end:
            raise Failure("the opening did not end")
        if game.shown("Canvas/nxtbtn"):
            game.tap("Canvas/nxtbtn")
            time.sleep(0.5)
        else:
            time.sleep(0.2)
    game.wait("the map after the opening", lambda: game.scene() == "map")
    game.wait("the first stage's hint", lambda: game.shown("Canvas/LeftTop/RigCom"))
    game.picture("1_map")

    game.tap("map1/stageclick")
    game.wait("the stage list", lambda: game.shown("Canvas/StageList"))
    game.picture("2_stage_list")
    game.tap("Canvas/StageList/ScrollView/Contents/StageButton1/Button")
    game.wait("the battle", lambda: game.scene() == "Stage1")

    # The first battle pauses on its tutorial panel until it is tapped away.
    game.wait("the battle's tutorial panel", lambda: game.shown("Canvas/ttpnl"), 30)
    game.picture("3_battle_tutorial")
    game.tap("Canvas/ttpnl/ttbtn")
    game.wait("the battle to go on", lambda: not game.shown("Canvas/ttpnl"))

    end = time.time() + 60
    while not game.shown("Canvas/EndPanel"):
        if time.time() > end:
            raise Failure("the first battle did not end")
        game.ask({"cmd": "advance", "seconds": 5})
    game.picture("4_results")
    game.tap("Canvas/EndPanel/EndBtn")
    game.tap("Canvas/EndPanel2/MapBtn")
    game.wait("the map after the battle", lambda: game.scene() == "map")
    game.wait("the tutorial's next step", lambda: game.shown("Canvas/RightTop/ttlPnl3"))
    game.picture("5_map_after_win")

    game.tap("Canvas/LeftTop/TemBtn")
    game.wait("the team panel", lambda: game.shown("Canvas/TeamPnl"))
    game.tap("Canvas/TeamPnl/tmbtn1")
    game.wait("the power-up scene", lambda: game.scene() == "powerup")
    # The detail panel is filled in on the scene's first frames: the insect grew in the battle.
    game.wait("the insect's detail", lambda: game.text("Canvas/Detail/newPanel/pnllvl") == "Lv.5")
    game.picture("6_powerup")
    game.tap("Canvas/backbtn")
    game.wait("the map again", lambda: game.scene() == "map")
    game.picture("7_map_again")

    errors = [l for l in game.ask({"cmd": "log", "since": 0})["lines"]
              if "missing resource" in l or l.startswith("error")]
    if errors:
        raise Failure("the log has errors: %s" % errors[:5])


def main():
    binary, work = sys.argv[1], sys.argv[2]
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print("%s is not installed" % tool)
            return 1
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    game = Game(binary, work)
    try:
        round_trip(game)
    except Failure as failure:
        print("FAILED:", failure)
        game.picture("failure")
        print("pictures and the game's log are in", work)
        return 1
    finally:
        game.close()
    print("round trip done; pictures in", work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
