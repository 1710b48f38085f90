#!/usr/bin/env python3
"""The collection loop in a real window, tapped and dragged with a real pointer: from the map to
the grounds, a pot fed by dragging four nuts into its slots, three battles won while it
incubates, the insect hatched on the grounds, and the encyclopedia.

A player past the tutorial is stored first by a short headless run of the same game; the windowed
game then plays in real time while its driver only watches (and fast-forwards the battles).

    window_collection_loop.py MARROWFEN WORK_DIR
"""
import json
import subprocess
import sys
import time

from window_game import Failure, play


def store_player(binary, data):
    # The starters grown a little, four nuts of kind 1, today's bonus had, the tutorial done.
    requests = [
        {"cmd": "call", "path": "static", "component": "dDataBeetle", "method": "AddStarterTeam"},
    ]
    proc = subprocess.Popen([binary, "--headless", "--driver", "--data-dir", data, "--scene",
                             "basetest"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)

    def ask(request):
        proc.stdin.write(json.dumps(request) + "\n")
        proc.stdin.flush()
        answer = json.loads(proc.stdout.readline())
        if not answer.get("ok"):
            raise Failure("could not store the player: %s" % answer)
        return answer

    record = ask(requests[0])["result"]
    record["tutrial"] = 4
    record["Kinomis"] = [1, 1, 1, 1]
    record["nowDate"] = time.strftime("%Y%m%d")
    record["battleCount"] = 5  # the review panel asks once after the third battle: had already
    record["ReviwFlg"] = True
    for bug in record["myBugs"]:
        bug["lvl"] = 30
    ask({"cmd": "call", "path": "static", "component": "dDataBeetle", "method": "MySave",
         "args": [record]})
    ask({"cmd": "quit"})
    proc.wait(timeout=20)


def stored(game):
    return game.ask({"cmd": "call", "path": "static", "component": "dDataBeetle",
                     "method": "MyLoad"})["result"]


def win_first_stage(game, battle):
    game.tap("map1/stageclick")
    game.wait("the stage list", lambda: game.shown("Canvas/StageList"))
    game.tap("Canvas/StageList/ScrollView/Contents/StageButton1/Button")
    game.wait("battle %d" % battle, lambda: game.scene() == "Stage1")
    game.fight("battle %d" % battle)
    game.tap("Canvas/EndPanel/EndBtn")
    game.tap("Canvas/EndPanel2/MapBtn")
    # Leaving a battle may show an advertisement first.
    game.wait("the map after battle %d" % battle,
              lambda: game.close_ad() and False or game.scene() == "map")


def collection_loop(game):
    game.wait("the map", lambda: game.scene() == "map")
    game.tap("mapbase/stageclick")
    game.wait("the grounds", lambda: game.scene() == "CharMori")
    game.picture("1_grounds")

    game.tap("saisyu1")
    game.wait("the feeding scene", lambda: game.scene() == "Tsubo")
    for slot in range(1, 5):
        game.drag("DragArea/kinomiw1/kinom", "DropArea/kinomiw%d" % slot)
        time.sleep(0.3)
    game.picture("2_fed_slots")
    game.tap("DropArea/EsaButton")
    game.wait("the grounds after feeding", lambda: game.scene() == "CharMori")
    pot = stored(game)["TsuboList"][0]
    if pot["st"] != 2 or pot["BTLCOUNT"] != 3:
        raise Failure("the fed pot is not incubating for three battles: %s" % pot)
    game.picture("3_incubating")

    game.tap("Canvas/LeftTop/bkbtn")
    game.wait("the map", lambda: game.scene() == "map")
    for battle in range(1, 4):
        win_first_stage(game, battle)
    pot = stored(game)["TsuboList"][0]
    if pot["st"] != 3:
        raise Failure("the pot is not ready after three battles: %s" % pot)

    game.tap("mapbase/stageclick")
    game.wait("the grounds", lambda: game.scene() == "CharMori")
    game.tap("saisyu1")
    game.wait("the new insect's panel", lambda: game.shown("Canvas/LeftTop/newPanel2"))
    game.picture("4_hatched")
    record = stored(game)
    if len(record["myBugs"]) != 4:
        raise Failure("the hatched insect did not join: %d insects" % len(record["myBugs"]))
    game.tap("Canvas/LeftTop/newPanel2/CloseBtn")
    game.tap("Canvas/LeftTop/bkbtn")
    game.wait("the map", lambda: game.scene() == "map")
    game.tap("Canvas/BottomMenu/menu_zukan")
    game.wait("the encyclopedia", lambda: game.scene() == "zukan")
    game.picture("5_encyclopedia")


def main():
    binary, work = sys.argv[1], sys.argv[2]
    return play(binary, work, collection_loop, prepare=lambda data: store_player(binary, data), name="collection loop")


if __name__ == "__main__":
    sys.exit(main())
