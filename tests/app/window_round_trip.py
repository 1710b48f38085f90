#!/usr/bin/env python3
"""Plays map -> opening -> map -> battle -> results -> map -> power-up -> map in a real window, with
real pointer clicks from outside the game (xdotool on a virtual display), the way a player would
tap.

The game runs in real time beside its automation driver, which is used only to watch: which scene
is on, whether a panel shows, where on the window a button lies, and pictures. The one shortcut
is the battle itself, which the driver fast-forwards instead of waiting a minute of real time.

    window_round_trip.py MARROWFEN WORK_DIR
"""
import sys
import time

from window_game import Failure, play


def round_trip(game):
    game.wait("the map", lambda: game.scene() == "map")
    # A new game goes on to the opening: the hero walks by itself, a tap tells the next line.
    game.wait("the opening", lambda: game.scene() == "op")
    while game.scene() == "op":
        if time.time() > game.deadline:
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
    game.wait("the battle's tutorial panel", lambda: game.shown("Canvas/ttpnl"))
    game.picture("3_battle_tutorial")
    game.tap("Canvas/ttpnl/ttbtn")
    game.wait("the battle to go on", lambda: not game.shown("Canvas/ttpnl"))

    game.fight("the first battle")
    game.picture("4_results")
    game.tap("Canvas/EndPanel/EndBtn")
    game.tap("Canvas/EndPanel2/MapBtn")
    # Leaving a battle may show an advertisement first.
    game.wait("the map after the battle",
              lambda: game.close_ad() and False or game.scene() == "map")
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


def main():
    binary, work = sys.argv[1], sys.argv[2]
    return play(binary, work, round_trip, name="round trip")


if __name__ == "__main__":
    sys.exit(main())
