#!/usr/bin/env python3
"""The whole game played from an empty data folder as a player would, headless on the virtual
clock: the splash and title, the opening, every area's stages in map order with every ready skill
pressed through the battle's own buttons, the results, the chip awards and the ending. Between
battles the player looks after the team: hatches and feeds the pots on the grounds, takes the
present insect, buys levels with coins on the power-up screen, puts stronger insects into the team
in the team editor and buys nuts in the store. A stage that is lost is won later by growing the
team: the last stage won is replayed in between, with a cap that fails clearly.

Only what a player can do goes to the game: taps, drags, the passing of time; the saved record
is read to decide, never written. A picture is taken of every scene the first time it is met
and of each area's first battle, and a summary is printed at the end (and written as
summary.json beside the pictures).

    playthrough.py MARROWFEN OUT_DIR [--reduced] [--seed N] [--lang English|Japanese]
                   [--max-battles N] [--max-tries N]

--reduced stops once area 1's chip is awarded and the grounds, pots, team editor, power-up and
store have each been visited: the form the test suite runs.
"""
import argparse
import csv
import json
import os
import shutil
import struct
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # the source tree stays as it is
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app"))
from window_game import Failure, log_errors  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

AREAS = 11
STAGE_LIST = "Canvas/StageList/ScrollView/Contents/StageButton%d/Button"
BAD_END = "Canvas/BadEnd(Clone)"
# Where the map can be swiped without touching a node: the open sea at its right edge.
SEA_X = 710


def stages_of(area):
    return 1 if area == 11 else 5


def stage_index(area, j):
    return j + 5 * area - 6


def stage_level(area, j):
    offset = [-1, 6, 13, 20, 27, 34, 41, 48, 55, 62, 78][area - 1]
    return 2 * j + offset


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def number(text):
    digits = "".join(c for c in (text or "") if c.isdigit())
    return int(digits) if digits else 0


class Master:
    """The insect table as the game ships it: what a player reads on the cards."""

    def __init__(self):
        with open(os.path.join(ROOT, "assets", "Data", "INSEC_MASTER.txt"), encoding="utf-8") as f:
            self.rows = {}
            for row in csv.DictReader(f):
                image = os.path.splitext(os.path.basename(row["IMG_FILE"]))[0]
                self.rows[image] = row

    def strength(self, bug):
        # Life times attack: how long it stands and how hard it hits.
        row = self.rows.get(bug["keyIMG"])
        if not row:
            return 0
        lvl = bug["lvl"]
        life = int(f32(float(row["BASE_STMN"]))) + int(f32(float(row["ADD_STMN"]) * lvl))
        attack = int(f32(float(row["BASE_OFFE"]))) + int(f32(float(row["ADD_OFFE"]) * lvl))
        return (life + bug.get("bonusStmn", 0)) * (attack + bug.get("bounsAtck", 0))


class Game:
    """The game headless beside its automation driver, on the virtual clock."""

    def __init__(self, binary, out, seed, lang):
        self.out = out
        self.data = os.path.join(out, "data")
        self.log_file = open(os.path.join(out, "game.log"), "w")
        self.proc = subprocess.Popen(
            [binary, "--headless", "--driver", "--data-dir", self.data, "--seed", str(seed),
             "--lang", lang],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log_file, text=True,
            env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
        self.game_time = 0.0
        self.requests = 0
        self.seen = []
        self.pictures = 0
        self.taken = []  # taps something else took, tapped again

    def ask(self, request):
        self.requests += 1
        self.proc.stdin.write(json.dumps(request) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise Failure("the game ended while asked %s (see game.log)" % json.dumps(request))
        return json.loads(line)

    def ok(self, request):
        answer = self.ask(request)
        if not answer.get("ok"):
            raise Failure("%s was refused: %s (in scene %s)" %
                          (json.dumps(request), answer.get("error"), self.scene()))
        return answer

    def scene(self):
        return self.ask({"cmd": "scene"}).get("name")

    def find(self, path):
        return self.ask({"cmd": "find", "path": path})

    def shown(self, path):
        answer = self.find(path)
        return bool(answer.get("found") and answer.get("activeInHierarchy"))

    def ready(self, path):
        answer = self.find(path)
        return bool(answer.get("found") and answer.get("activeInHierarchy") and
                    answer.get("interactable", True))

    def text(self, path):
        return self.find(path).get("text")

    def advance(self, seconds):
        answer = self.ok({"cmd": "advance", "seconds": seconds})
        self.game_time = answer.get("time", self.game_time + seconds)

    def record(self):
        return self.ok({"cmd": "call", "path": "static", "component": "dDataBeetle",
                        "method": "MyLoad"})["result"]

    def screen_point(self, path):
        return self.ok({"cmd": "point", "path": path})["screen"]

    def click(self, path, again=0):
        """A tap on the object, which must be the one that takes it (nothing drawn over it).
        With `again`, a tap taken by something passing over it is tried again that many times
        a moment later, as a player taps again."""
        while True:
            answer = self.ok({"cmd": "click", "path": path})
            hit = answer.get("hit") or ""
            if hit == path or hit.endswith("/" + path):
                return answer
            if again <= 0:
                raise Failure("a tap on %s in scene %s reached %s instead" %
                              (path, self.scene(), hit or "nothing"))
            again -= 1
            self.taken.append("a tap on %s in scene %s was taken by %s" %
                              (path, self.scene(), hit or "nothing"))
            self.advance(0.5)

    def drag(self, source, target):
        return self.ok({"cmd": "drag", "from": source, "to": target})

    def wait(self, what, condition, seconds=30, step=0.25):
        end = self.game_time + seconds
        while not condition():
            if self.game_time > end:
                raise Failure("waited %g game seconds for %s (in scene %s)" %
                              (seconds, what, self.scene()))
            self.advance(step)

    def wait_scene(self, name, seconds=30):
        self.wait("the scene %s" % name, lambda: self.close_ad() or self.scene() == name, seconds)
        self.advance(0.2)  # its start-up and first frames
        self.meet(name)

    def close_ad(self):
        # An advertisement over the game is closed with its own close button, as a player does.
        if self.shown("AdClose"):
            self.click("AdClose")
            return False
        return False

    def picture(self, name):
        self.pictures += 1
        self.ok({"cmd": "screenshot",
                 "file": os.path.join(self.out, "%02d_%s.png" % (self.pictures, name))})

    def meet(self, name):
        """A picture of a scene met for the first time; answers whether it was."""
        if name in self.seen:
            return False
        self.seen.append(name)
        self.picture(name)
        return True

    def close(self):
        try:
            self.ask({"cmd": "quit"})
            self.proc.wait(timeout=20)
        except Exception:
            self.proc.kill()
        self.log_file.close()


class Player:
    def __init__(self, game, args):
        self.g = game
        self.args = args
        self.master = Master()
        self.battles = 0
        self.won = 0
        self.per_area = {}  # area -> {"battles", "won", "levels"}
        self.visited = set()
        self.findings = []
        self.reported = 0
        self.battle_wall = 0.0  # wall seconds from the stage button to the map again
        self.wall_start = time.time()

    # ---- the map -----------------------------------------------------------------------------

    def dismiss_map_panels(self):
        # The bonus, review and reward panels a visit to the map may open.
        for panel, button in (("Canvas/LoginBonus", "CloseBtn"), ("Canvas/admbPnlEnd", "CloseBtn"),
                              ("Canvas/admbPanel", "CloseBtn"), ("Canvas/ReviewPanel", "RevBtn"),
                              ("Canvas/SettingPanel", "CloseBtn"), ("Canvas/TeamPnl", "CloseBtn")):
            if self.g.shown(panel):
                if panel not in self.visited:
                    self.visited.add(panel)
                    self.g.picture("map_" + panel.split("/")[-1])
                self.g.click(panel + "/" + button)
                self.g.advance(0.3)

    def on_map(self):
        self.g.wait_scene("map")
        self.g.advance(0.5)
        self.dismiss_map_panels()

    def reveal(self, path):
        """Swipes the map over the sea until the node is on screen, away from the edges."""
        for _ in range(12):
            x, y = self.g.screen_point(path)
            if 200 <= y <= 1000:
                if not 30 <= x <= 690:
                    raise Failure("map node %s is off the screen sideways at x %g" % (path, x))
                return
            dy = max(-600, min(600, 600 - y))
            self.g.drag([SEA_X, 640 - dy / 2], [SEA_X, 640 + dy / 2])
            self.g.advance(0.5)
            self.dismiss_map_panels()
        raise Failure("map node %s could not be swiped into view" % path)

    def open_node(self, node):
        path = node + "/stageclick"
        self.g.wait("%s on the map" % path, lambda: self.g.shown(path), 10)
        self.reveal(path)
        self.g.click(path, again=3)

    def start_stage(self, area, j):
        self.open_node("map%d" % area)
        self.g.wait("the stage list of area %d" % area, lambda: self.g.shown("Canvas/StageList"), 5)
        self.g.advance(0.3)
        button = STAGE_LIST % j
        if not self.g.shown(button):
            raise Failure("stage %d-%d has no button on the stage list" % (area, j))
        if "stage_list" not in self.visited:
            self.visited.add("stage_list")
            self.g.picture("map_stage_list")
        self.g.click(button)
        self.g.wait_scene("Stage%d" % area, 10)

    # ---- a battle ----------------------------------------------------------------------------

    def fight(self, area, j):
        """Plays one battle to its end through its buttons; answers whether it was won."""
        started = time.time()
        try:
            return self.battle(area, j)
        finally:
            self.battle_wall += time.time() - started

    def battle(self, area, j):
        self.start_stage(area, j)
        stats = self.per_area.setdefault(area, {"battles": 0, "won": 0, "levels": None})
        first_in_area = stats["battles"] == 0
        stats["battles"] += 1
        self.battles += 1
        start = self.g.game_time
        turn = 0
        pictured = False
        lesson = area == 1 and j == 1 and self.battles == 1
        # The skills each insect has: a second one only where its button shows.
        buttons = {n: [b for b in ("waza1", "waza2")
                       if self.g.shown("Canvas/pnl%d/%s" % (n, b))] for n in (1, 2, 3)}
        resting = {}  # insect -> game time its buttons unlock at the earliest
        while True:
            if lesson and self.g.shown("Canvas/ttpnl"):
                self.g.picture("battle_lesson")
                self.g.click("Canvas/ttpnl/ttbtn")
                lesson = False
            for n in (1, 2, 3):
                if resting.get(n, 0) > self.g.game_time:
                    continue
                # The second skill in turn with the first, where the insect has one.
                order = buttons[n][::-1] if turn % 2 else buttons[n]
                for button in order:
                    path = "Canvas/pnl%d/%s" % (n, button)
                    if self.g.ready(path):
                        hit = self.g.ok({"cmd": "click", "path": path}).get("hit") or ""
                        # Each tap takes frames: the battle may end under the finger.
                        if not hit.endswith(path) and not (
                                self.g.shown("Canvas/EndPanel") or self.g.shown(BAD_END)):
                            raise Failure("a tap on %s in battle %d-%d reached %s instead" %
                                          (path, area, j, hit or "nothing"))
                        resting[n] = self.g.game_time + 3  # no skill comes back sooner
                        break
            turn += 1
            self.g.advance(0.75)
            if first_in_area and not pictured and self.g.game_time - start > 12:
                pictured = True
                self.g.picture("area%02d_battle" % area)
            if self.g.shown("Canvas/EndPanel"):
                break
            if self.g.shown(BAD_END):
                self.lost(area)
                return False
            if self.g.game_time - start > 900:
                raise Failure("battle %d-%d has not ended after 900 game seconds" % (area, j))
        self.won += 1
        stats["won"] += 1
        self.results(area)
        return True

    def results(self, area):
        g = self.g
        g.advance(1)
        if "results" not in self.visited:
            self.visited.add("results")
            g.advance(6)  # the level-ups play out
            g.picture("results")
        g.click("Canvas/EndPanel/EndBtn")
        g.wait("the second results panel", lambda: g.shown("Canvas/EndPanel2"), 5)
        g.advance(1.5)
        if "results2" not in self.visited:
            self.visited.add("results2")
            g.picture("results_rewards")
        # Twice the coins for watching an advertisement, when one is offered.
        self.watch_for_reward("Canvas/EndPanel2/VidzButton", area)
        if g.scene() == "Stage%d" % area:
            g.click("Canvas/EndPanel2/MapBtn")
        self.after_battle(area)

    def watch_for_reward(self, button, area):
        """Taps a button that offers a reward for an advertisement and watches it to the end;
        the reward may take the battle away."""
        g = self.g
        if not g.shown(button):
            return
        g.click(button)
        g.advance(0.5)
        if not g.shown("AdFullScreen"):
            return
        if "rewarded" not in self.visited:
            self.visited.add("rewarded")
            g.picture("rewarded_advertisement")
        g.wait("the advertisement to let itself be closed",
               lambda: g.shown("AdClose") or g.scene() != "Stage%d" % area, 60)
        if g.shown("AdClose"):
            g.click("AdClose")
        g.advance(1.5)

    def lost(self, area):
        g = self.g
        g.advance(1.5)
        if "defeat" not in self.visited:
            self.visited.add("defeat")
            g.picture("defeat")
        # The nuts picked up are kept for watching an advertisement.
        self.watch_for_reward(BAD_END + "/BEVidzButton", area)
        if g.scene() == "Stage%d" % area:
            g.click(BAD_END + "/bebtn1")
        self.after_battle(area)

    def after_battle(self, area):
        g = self.g
        battle = "Stage%d" % area
        g.wait("leaving the battle", lambda: g.close_ad() or g.scene() != battle, 60)
        name = g.scene()
        g.advance(1)
        first = g.meet(name)
        if name == "chipget":
            if not first:
                g.picture("chipget_area%d" % area)
            g.click("Canvas/mapbtn")
            self.on_map()
        elif name == "Ending":
            self.ending()
        else:
            self.on_map()

    def ending(self):
        g = self.g
        end = g.game_time + 120
        lines = 0
        while g.scene() == "Ending":
            if g.game_time > end:
                raise Failure("the ending did not lead back to the map in 120 game seconds")
            if g.shown("Canvas/LeftBottom/nxtbtn"):
                lines += 1
                if lines > 1:  # the first is the scene's own picture
                    g.picture("Ending_%d" % lines)
                g.click("Canvas/LeftBottom/nxtbtn")
            g.advance(0.5)
        self.on_map()

    # ---- the first steps ---------------------------------------------------------------------

    def start_game(self):
        g = self.g
        g.meet(g.scene())  # the logo splash
        g.wait_scene("title", 15)
        g.click("Canvas/TapArea")
        g.wait_scene("map", 10)
        # A new game goes on to the opening by itself.
        g.wait_scene("op", 15)
        end = g.game_time + 120
        while g.scene() == "op":
            if g.game_time > end:
                raise Failure("the opening did not end in 120 game seconds")
            if g.shown("Canvas/nxtbtn"):
                g.click("Canvas/nxtbtn")
            g.advance(0.5)
        self.on_map()
        g.picture("map_first_stage")

    def tutorial(self):
        """After the first win the map leads to the power-up screen, then to the grounds, where
        the first pot is fed."""
        g = self.g
        record = g.record()
        if record["tutrial"] >= 3:
            return
        self.power_up(record, lesson=True)
        self.visit_grounds(lesson=True)

    # ---- looking after the team ---------------------------------------------------------------

    def team(self, record):
        by_idx = {b["idx"]: b for b in record["myBugs"]}
        return [by_idx[i] for i in record["TeamIDs"] if i in by_idx]

    def team_levels(self, record=None):
        return [b["lvl"] for b in self.team(record or self.g.record())]

    def power_up(self, record, lesson=False):
        """Buys levels for the team on the power-up screen, the lowest first, while the coins
        last."""
        g = self.g
        for n in self.level_order(record, lesson):
            g.click("Canvas/LeftTop/TemBtn")
            g.wait("the team panel", lambda: g.shown("Canvas/TeamPnl"), 5)
            g.advance(0.3)
            g.click("Canvas/TeamPnl/tmbtn%d" % n)
            g.wait_scene("powerup", 10)
            g.advance(0.3)
            g.click("Canvas/Detail/newPanel/lvlbtn")
            g.wait("the level-up panel", lambda: g.shown("Canvas/lvluppnl"), 5)
            bought = 0
            while True:
                coins = number(g.text("Canvas/CoinBar/cointxt"))
                price = number(g.text("Canvas/lvluppnl/frame/lvlupcin"))
                if price <= 0 or coins < price or bought >= self.share_of_levels(n):
                    break
                g.click("Canvas/lvluppnl/frame/LvlUp")
                g.advance(0.1)
                if number(g.text("Canvas/CoinBar/cointxt")) != coins - price:
                    raise Failure("buying a level for %d coins with %d left %s coins" %
                                  (price, coins, g.text("Canvas/CoinBar/cointxt")))
                bought += 1
            if "powerup_bought" not in self.visited and bought:
                self.visited.add("powerup_bought")
                g.picture("powerup_levels_bought")
            g.click("Canvas/lvluppnl/frame/Close")
            self.equip_leaves()
            g.advance(0.3)
            g.click("Canvas/backbtn")
            self.on_map()
            self.visited.add("powerup")
            if lesson:
                break

    def level_order(self, record, lesson):
        """Which team positions get levels this time, and how many each: each coin where it
        adds the most strength, so cheap levels of common insects come before dear ones."""
        team = [dict(b) for b in self.team(record)]
        coins = record["coin"]
        plan = [0] * len(team)

        def price(bug):
            rare = float(self.master.rows.get(bug["keyIMG"], {}).get("RARE", "1"))
            return int(f32(f32(f32(rare / 5) * (bug["lvl"] + 1)) * 1000))

        def gain(bug):
            now = self.master.strength(bug)
            bug["lvl"] += 1
            later = self.master.strength(bug)
            bug["lvl"] -= 1
            return (later - now) / max(1, price(bug))

        while team:
            affordable = [i for i in range(len(team)) if price(team[i]) <= coins]
            if not affordable:
                break
            k = max(affordable, key=lambda i: gain(team[i]))
            coins -= price(team[k])
            team[k]["lvl"] += 1
            plan[k] += 1
        self.plan = plan
        # A visit also puts on the best leaves picked up since.
        positions = [i + 1 for i in range(len(team))
                     if plan[i] > 0 or self.leaf_upgrades(record, team[i])]
        if lesson and not positions:
            positions = [1]  # the lesson asks for the visit even with nothing to buy
        return positions

    def share_of_levels(self, n):
        return self.plan[n - 1] if n - 1 < len(self.plan) else 0

    @staticmethod
    def better_leaf(record, bug, slot):
        """The strongest leaf that fits the slot and beats the one worn there, worn by no team
        member (or none)."""
        info = bug["Leafs"][slot]
        if not info["op"]:
            return None
        worn = [l for l in record["Leafs"] if l["mbIdx"] == bug["idx"] and
                l["mbLeafIndex"] == slot]
        have = worn[0]["power"] if worn else 0
        team = set(record["TeamIDs"])
        free = [l for l in record["Leafs"] if (1 if l["type"] else 0) == info["type"] and
                l["mbIdx"] not in team and l["power"] > have]
        return max(free, key=lambda l: l["power"]) if free else None

    def leaf_upgrades(self, record, bug):
        return any(self.better_leaf(record, bug, s) for s in range(len(bug["Leafs"])))

    def equip_leaves(self):
        """Drags the strongest fitting leaf onto every open slot of the insect shown."""
        g = self.g
        record = g.record()
        shown_bug = g.ok({"cmd": "get", "path": "Main", "component": "pMain",
                          "field": "selMyb"})["value"]
        bug = next((b for b in record["myBugs"] if b["idx"] == shown_bug["idx"]), None)
        if not bug:
            return
        for slot in range(len(bug["Leafs"])):
            best = self.better_leaf(record, bug, slot)
            if not best:
                continue
            card = self.leaf_card(best["lid"])
            if not card:
                continue
            g.drag(card, "Canvas/Detail/newPanel/pup%d" % (slot + 1))
            g.advance(0.2)
            record = g.record()
            if not any(l["lid"] == best["lid"] and l["mbIdx"] == bug["idx"] and
                       l["mbLeafIndex"] == slot for l in record["Leafs"]):
                raise Failure("leaf %d dragged onto slot %d of insect %d did not go on" %
                              (best["lid"], slot + 1, bug["idx"]))
            if "leaf" not in self.visited:
                self.visited.add("leaf")
                g.picture("powerup_leaf_worn")

    def leaf_card(self, lid):
        # The inventory shows fifteen leaves a page; the pages are turned with its buttons.
        g = self.g
        for _ in range(12):
            for k in range(1, 16):
                path = "Canvas/Inventory/leafpnl/leaf%d" % k
                if not g.shown(path):
                    continue
                leaf = g.ok({"cmd": "get", "path": path, "component": "pLeafPnl",
                             "field": "dLeaf"})["value"]
                if leaf and leaf.get("lid") == lid:
                    return path
            if not g.shown("Canvas/Inventory/pgnext"):
                return None
            g.click("Canvas/Inventory/pgnext")
            g.advance(0.1)
        return None

    # ---- the grounds and the pots --------------------------------------------------------------

    def visit_grounds(self, lesson=False):
        g = self.g
        self.open_node("mapbase")
        g.wait_scene("CharMori", 10)
        g.advance(0.5)
        if g.shown("Canvas/ttl5"):
            g.click("Canvas/ttl5/CloseBtn")
        record = g.record()
        # The present insect waits at its spot until it is tapped.
        if record.get("prsTsubo") and g.shown("tabims/bikuri"):
            self.take_new_insect("newbtl(Clone)", "present")
            record = g.record()
        for i, pot in enumerate(record["TsuboList"]):
            if pot["st"] == 3:
                self.take_new_insect("saisyu%d" % (i + 1), "hatch")
        record = g.record()
        # A pot is opened with coins when that leaves enough for the team.
        locked = [i for i, p in enumerate(record["TsuboList"]) if p["st"] == 0]
        price = {1: 30000, 2: 10000}.get(len(locked), 5000)
        if locked and not lesson and record["coin"] >= 4 * price:
            g.click("saisyu%d" % (locked[0] + 1))
            g.wait("the pot's unlock panel", lambda: g.shown("Canvas/KaihoPanel"), 5)
            g.click("Canvas/KaihoPanel/YesBtn")
            g.advance(0.5)
            record = g.record()
        self.gacha(record)
        record = g.record()
        for i, pot in enumerate(record["TsuboList"]):
            # A pot just hatched stays out of sight until the next visit.
            if pot["st"] == 1 and len(record["Kinomis"]) >= 4 and g.shown("saisyu%d" % (i + 1)):
                self.feed(i, record)
                record = g.record()
        self.visited.add("grounds")
        g.advance(0.3)
        g.click("Canvas/LeftTop/bkbtn")
        self.on_map()

    def take_new_insect(self, path, what):
        g = self.g
        g.click(path)
        g.wait("the new insect's panel (%s)" % what, lambda: g.shown("Canvas/LeftTop/newPanel2"), 5)
        g.advance(0.5)
        if what not in self.visited:
            self.visited.add(what)
            g.picture("grounds_" + what)
        g.click("Canvas/LeftTop/newPanel2/CloseBtn")
        g.advance(0.3)

    def gacha(self, record):
        # A present for 3000 coins is worth it while its level (half the stages opened and up)
        # can stand beside the team's.
        g = self.g
        levels = self.team_levels(record)
        opened = len(record["stageList"])
        if (record.get("prsTsubo") or record["coin"] < 3000 or not levels or
                opened // 2 < min(levels) or not g.shown("tabims/saisyugac")):
            return
        g.click("tabims/saisyugac")
        g.wait("the present panel", lambda: g.shown("Canvas/Gacha"), 5)
        g.click("Canvas/Gacha/YesBtn")
        g.wait("the present insect", lambda: g.shown("tabims/bikuri"), 5)
        g.advance(0.5)
        self.take_new_insect("newbtl(Clone)", "present")

    def feed(self, i, record):
        """Feeds pot i with the four best nuts owned, one each (the first tier)."""
        g = self.g
        g.click("saisyu%d" % (i + 1))
        g.wait_scene("Tsubo", 10)
        g.advance(0.3)
        nuts = sorted(record["Kinomis"], reverse=True)[:4]
        for slot, kind in enumerate(nuts, 1):
            answer = g.drag("Canvas/DragArea/kinomiw%d/kinom" % kind,
                            "Canvas/DropArea/kinomiw%d" % slot)
            drop = answer.get("drop") or ""
            if not drop.endswith("DropArea/kinomiw%d" % slot):
                raise Failure("a nut dragged to feeding slot %d landed on %s" % (slot, drop))
            g.advance(0.1)
        if "fed" not in self.visited:
            self.visited.add("fed")
            g.picture("pot_slots_filled")
        g.click("Canvas/DropArea/EsaButton")
        g.wait_scene("CharMori", 10)
        g.advance(0.5)
        if g.shown("Canvas/ttl5"):
            g.picture("grounds_lesson")
            g.click("Canvas/ttl5/CloseBtn")
        pot = g.record()["TsuboList"][i]
        if pot["st"] != 2:
            raise Failure("pot %d is not incubating after it was fed: %s" % (i + 1, pot))
        self.visited.add("pots")

    # ---- the team editor and the store ---------------------------------------------------------

    def edit_team(self, record):
        """Puts owned insects stronger than the weakest team member into its place, by dragging
        their card onto the slot."""
        g = self.g
        team = self.team(record)
        others = [b for b in record["myBugs"] if b["idx"] not in record["TeamIDs"]]
        better = sorted(others, key=self.master.strength, reverse=True)
        swaps = []
        slots = list(zip(range(1, 4), team))
        for bug in better:
            weakest = min(slots, key=lambda s: self.master.strength(s[1]), default=None)
            if not weakest or self.master.strength(bug) <= self.master.strength(weakest[1]):
                break
            swaps.append((weakest[0], bug))
            slots = [s if s[0] != weakest[0] else (s[0], bug) for s in slots]
        if not swaps and "chars" in self.visited:
            return
        g.click("Canvas/BottomMenu/menu_chars")
        g.wait_scene("chars", 10)
        g.advance(0.5)
        if g.shown("Canvas/RightTop/ttlpnl"):
            g.click("Canvas/RightTop/ttlpnl/okbtn")
            g.advance(0.2)
        g.click("Canvas/RightTop/Teams/charbtn")
        g.wait("the insect list", lambda: g.shown("Canvas/RightTop/Chars"), 5)
        g.advance(0.3)
        # Sorted by life the strong ones come first after the team, inside the list's window.
        g.click("Canvas/RightTop/Chars/Serch/srch1")
        g.advance(0.3)
        for slot, bug in swaps:
            card = self.insect_card(bug["idx"])
            if not card:
                self.findings.append("team editor: the card of insect %d is not in the list's "
                                     "window when sorted by life" % bug["idx"])
                continue
            answer = g.drag(card, "Canvas/RightTop/Chars/tmTeam/tmc%d" % slot)
            g.advance(0.3)
            if bug["idx"] not in g.record()["TeamIDs"]:
                raise Failure("dragging insect %d's card onto team slot %d (drop %s) did not "
                              "put it in the team" % (bug["idx"], slot, answer.get("drop")))
            if "team_changed" not in self.visited:
                self.visited.add("team_changed")
                g.picture("team_changed")
        g.click("Canvas/RightTop/Chars/backbtn")
        g.advance(0.3)
        g.click("Canvas/RightTop/Teams/backbtn")
        self.on_map()
        self.visited.add("chars")

    def insect_card(self, idx):
        g = self.g
        cards = g.ok({"cmd": "children",
                      "path": "Canvas/RightTop/Chars/CharScrl/CharCcon"})["children"]
        for k in range(len(cards)):
            path = "Canvas/RightTop/Chars/CharScrl/CharCcon/%s[%d]" % (cards[k]["name"], k)
            mb = g.ok({"cmd": "get", "path": path, "component": "tCharPnl",
                       "field": "mb"})["value"]
            if mb and mb.get("idx") == idx:
                return path if g.shown(path) else None
        return None

    def store(self, record):
        """Buys a nut: the best one the coins allow without touching the team's levels."""
        g = self.g
        g.click("Canvas/BottomMenu/menu_Store")
        g.wait_scene("Store", 10)
        g.advance(3.2)  # the buttons take presses after a moment
        prices = {1: 100, 2: 100, 3: 100, 4: 1000, 5: 1000, 6: 1000, 7: 3000, 8: 5000}
        if not g.shown("Canvas/CoinBar/tpcoinv"):
            raise Failure("the store shows no coin total (Canvas/CoinBar/tpcoinv)")
        coins = number(g.text("Canvas/CoinBar/tpcoinv"))
        kind = max((k for k in prices if prices[k] * 10 <= coins), default=1)
        before = len(record["Kinomis"])
        if coins >= prices[kind]:
            g.click("Canvas/scrol/conts/Button%d" % kind)
            g.advance(0.5)
            if len(g.record()["Kinomis"]) != before + 1:
                raise Failure("buying nut %d in the store for %d coins of %d added no nut" %
                              (kind, prices[kind], coins))
            if "bought" not in self.visited:
                self.visited.add("bought")
                g.picture("store_bought")
        if not g.shown("Canvas/scrol/conts/adm/admbutn"):
            raise Failure("the store has no free-coin button (Canvas/scrol/conts/adm/admbutn)")
        if g.ready("Canvas/scrol/conts/adm/admbutn"):
            g.click("Canvas/scrol/conts/adm/admbutn")
            g.advance(0.5)
            if g.shown("AdFullScreen"):
                g.wait("the free coins' advertisement", lambda: g.shown("AdClose"), 60)
                g.click("AdClose")
                g.advance(0.5)
        g.click("Canvas/backbtn")
        self.on_map()
        self.visited.add("store")

    def tend(self):
        """What a player does on the map between battles."""
        g = self.g
        record = g.record()
        pots = record.get("TsuboList") or []
        if (record.get("prsTsubo") or any(p["st"] == 3 for p in pots) or
                (any(p["st"] == 1 for p in pots) and len(record["Kinomis"]) >= 4) or
                "grounds" not in self.visited):
            self.visit_grounds()
            record = g.record()
        self.edit_team(record)
        record = g.record()
        if ("bought" not in self.visited and record["coin"] >= 100) or len(record["Kinomis"]) < 4:
            self.store(record)
            record = g.record()
        self.power_up(record)

    # ---- the whole game ----------------------------------------------------------------------

    def play(self):
        self.start_game()
        if not self.fight(1, 1):
            raise Failure("the first battle, with its lesson, was lost")
        self.tutorial()
        self.tend()
        for area in range(1, AREAS + 1):
            if self.args.reduced and area > 1:
                break
            for j in range(1, stages_of(area) + 1):
                if area == 1 and j == 1:
                    continue
                self.win_stage(area, j)
            self.per_area[area]["levels"] = self.team_levels()
            print("area %d won after %d battles in it; team levels %s" %
                  (area, self.per_area[area]["battles"], self.per_area[area]["levels"]),
                  flush=True)
        if not self.args.reduced and "Ending" not in self.g.seen:
            raise Failure("every area was won but the ending was never shown")

    def win_stage(self, area, j):
        tries = 0
        back = 1  # how far behind the stage the team still wins
        while not self.fight(area, j):
            tries += 1
            self.progress("lost %d-%d (try %d)" % (area, j, tries))
            if tries >= self.args.max_tries:
                raise Failure("stage %d-%d (level %d) not won after %d tries, %d battles in all; "
                              "team levels %s" % (area, j, stage_level(area, j), tries,
                                                  self.battles, self.team_levels()))
            self.tend()
            # Experience and coins: wins of the last stage the team still wins, more of them
            # the more often the stage was lost; a loss there steps one stage further back.
            wins = 0
            while wins < min(10, tries):
                self.check_cap(area, j)
                k = max(0, stage_index(area, j) - back)
                if self.fight(k // 5 + 1, k % 5 + 1):
                    wins += 1
                    back = max(1, back - 1)  # the stronger team tries one stage further on
                elif k > 0:
                    back += 1
                self.tend()
            self.check_cap(area, j)
        self.progress("won %d-%d" % (area, j))
        self.tend()

    def check_cap(self, area, j):
        if self.battles >= self.args.max_battles:
            raise Failure("the cap of %d battles was reached at stage %d-%d (level %d); team "
                          "levels %s" % (self.args.max_battles, area, j, stage_level(area, j),
                                         self.team_levels()))

    def progress(self, what):
        if self.battles - self.reported >= 10 or what.startswith("won"):
            self.reported = self.battles
            record = self.g.record()
            print("battle %d, %.0f game s, %.0f wall s: %s; team levels %s, %d coins" %
                  (self.battles, self.g.game_time, time.time() - self.wall_start, what,
                   self.team_levels(record), record["coin"]), flush=True)

    def summary(self, failure=None):
        g = self.g
        try:
            levels = self.team_levels()
        except Failure:
            levels = None
        report = {
            "result": "failed: %s" % failure if failure else "done",
            "scenes_met": g.seen,
            "battles": self.battles,
            "battles_won": self.won,
            "areas": {str(a): s for a, s in sorted(self.per_area.items())},
            "team_levels_now": levels,
            "game_seconds": round(g.game_time, 1),
            "wall_seconds": round(time.time() - self.wall_start, 1),
            "battle_wall_seconds": round(self.battle_wall, 1),
            "driver_requests": g.requests,
            "pictures": g.pictures,
            "findings": self.findings,
            "taps_taken_by_something_else": g.taken,
        }
        with open(os.path.join(g.out, "summary.json"), "w") as f:
            json.dump(report, f, indent=2, ensure_ascii=False)
        print("scenes met: %s" % ", ".join(g.seen))
        print("battles: %d fought, %d won" % (self.battles, self.won))
        for a, s in sorted(self.per_area.items()):
            print("  area %2d: %3d battles, %3d won, team levels when won %s" %
                  (a, s["battles"], s["won"], s["levels"]))
        print("team levels now: %s" % levels)
        print("game time %.0f s (%.1f h), wall time %.1f s (%.1f s of it in battles), %d driver "
              "requests, %d pictures in %s" %
              (g.game_time, g.game_time / 3600, time.time() - self.wall_start, self.battle_wall,
               g.requests, g.pictures, g.out))
        for f in self.findings:
            print("finding:", f)
        for t in sorted(set(g.taken)):
            print("tapped again: %s (%d times)" % (t, g.taken.count(t)))
        return report


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binary")
    parser.add_argument("out")
    parser.add_argument("--reduced", action="store_true")
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--lang", default="English")
    parser.add_argument("--max-battles", type=int,
                        help="battles in all before giving up (3000; 60 with --reduced)")
    parser.add_argument("--max-tries", type=int, default=30,
                        help="losses of one stage before giving up (30)")
    args = parser.parse_args()
    if args.max_battles is None:
        args.max_battles = 60 if args.reduced else 3000
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    game = Game(args.binary, args.out, args.seed, args.lang)
    player = Player(game, args)
    failure = None
    try:
        player.play()
        if args.reduced:
            for place in ("grounds", "pots", "chars", "powerup", "store"):
                if place not in player.visited:
                    raise Failure("the short playthrough never visited the %s" % place)
        errors = log_errors(game)
        if errors:
            raise Failure("the log has errors: %s" % errors[:5])
    except Failure as f:
        failure = f
        print("FAILED:", f, flush=True)
        try:
            game.picture("failure")
        except Failure:
            pass
    finally:
        try:
            player.summary(failure)
        finally:
            game.close()
    return 1 if failure else 0


if __name__ == "__main__":
    sys.exit(main())
