#!/usr/bin/env python3
"""Finds an input script that plays one long round of the game, for measuring the real game in a window.

    bench/startup/round-script.py [--game build/release/iceberry] [--seed 5] [--grade 10] [--hold 20]
                                  [--out bench/startup/round.script]

The round starts from a save with the tutorial off and a large rainbow-coin balance (round-save.json next
to this file): the script taps Play, buys a shield again and again (key 3) so bombs cost nothing, and turns
the penguin (space) where it would otherwise fall through a dropped tile. The turns are found by replaying
the game headless with the same seed and step a window uses (exactly 1/60 s), reading the trace: each fall
is undone by a turn some frames before it, and a turn that only moves the fall is replaced by the next
candidate. The round plays on for --hold seconds after reaching the grade, then the script stops tapping and
the round is lost. A window replays the script frame for frame (the same seed, the same save).
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

FPS = 60
PLAY_FRAME = 211          # the title shows by frame 62 in a window, 61 headless; the tap comes well after
SHIELD_EVERY = 6          # frames between two presses of key 3 (a press while one is on does nothing)
TURN_GAP = 12             # frames between two turns the search may put in
EARLIEST = 8 * FPS        # how far before a fall a turn is tried, at most


def here(*parts):
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), *parts)


def time_of(frame):
    # An action falls in the frame whose end first reaches its time; half a frame early lands it there.
    return "%.5f" % ((frame - 0.5) / FPS)


def script_text(seed, turns, last_frame, stop_frame):
    lines = ["# One long round, seed %d, with the save round-save.json (made by round-script.py)" % seed,
             "%s click 270 517" % time_of(PLAY_FRAME)]
    events = [(f, "key 3") for f in range(PLAY_FRAME + 4, stop_frame, SHIELD_EVERY)]
    events += [(f, "key space") for f in turns]
    events.sort()
    lines += ["%s %s" % (time_of(f), what) for f, what in events]
    lines.append("%s quit" % time_of(last_frame))
    return "\n".join(lines) + "\n"


class Game:
    def __init__(self, binary, seed, folder):
        self.binary, self.seed, self.folder = binary, seed, folder
        self.runs = 0

    def play(self, turns, frames, stop_frame):
        """Runs the game headless; returns (frame of the first fall or loss or None, grade frames, trace)."""
        self.runs += 1
        data = os.path.join(self.folder, "data")
        shutil.rmtree(data, ignore_errors=True)
        os.makedirs(data)
        shutil.copy(here("round-save.json"), os.path.join(data, "savedata.json"))
        script = os.path.join(self.folder, "try.script")
        with open(script, "w") as f:
            f.write(script_text(self.seed, turns, frames, stop_frame))
        trace = os.path.join(self.folder, "trace.jsonl")
        env = dict(os.environ, HOME=self.folder, XDG_DATA_HOME=os.path.join(self.folder, "xdg"),
                   SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        subprocess.run([self.binary, "--headless", "--fixed-dt", "0.016666666666666666", "--seed",
                        str(self.seed), "--frames", str(frames), "--data-dir", data, "--script", script,
                        "--trace", trace], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True)
        lost, grades = None, {}
        with open(trace) as f:
            for line in f:
                e = json.loads(line)
                if e["ev"] == "Board.SetDifficulty":
                    grades.setdefault(e["grade"], e["f"])
                if lost is None and e["ev"] in ("Board.FallingPenguinEvt", "Board.GameOverEvt"):
                    lost = e["f"]
        return lost, grades


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--game", default="build/release/iceberry")
    ap.add_argument("--seed", type=int, default=5)
    ap.add_argument("--grade", type=int, default=10)
    ap.add_argument("--hold", type=float, default=20, help="seconds played on at the grade")
    ap.add_argument("--out", default=here("round.script"))
    ap.add_argument("--max-runs", type=int, default=4000)
    a = ap.parse_args()

    # Grade g comes after 17 (g - 1) seconds of play.
    goal = PLAY_FRAME + int((17 * (a.grade - 1) + a.hold) * FPS)
    frames = goal + 12 * FPS  # room for the loss and the score popup after the taps stop
    with tempfile.TemporaryDirectory() as folder:
        game = Game(a.game, a.seed, folder)
        turns = []
        tried = {}  # fall frame -> candidates left for it
        while True:
            if game.runs >= a.max_runs:
                sys.exit("round-script.py: no script found in %d runs" % game.runs)
            lost, grades = game.play(turns, goal, goal)
            if lost is None:
                break
            # A turn some frames before the fall, after the last turn; nearest first.
            after = turns[-1] + TURN_GAP if turns else PLAY_FRAME + 1
            if lost not in tried:
                tried[lost] = [f for f in range(lost - 4, max(after, lost - EARLIEST), -3)]
            candidates = tried[lost]
            while candidates:
                f = candidates.pop(0)
                again, _ = game.play(turns + [f], goal, goal)
                if again is None or again > lost + FPS:
                    turns.append(f)
                    break
            else:
                if not turns:
                    sys.exit("round-script.py: the first fall at frame %d cannot be turned away from" % lost)
                # The last turn only led here: take it back and try that fall's next candidate.
                undone = turns.pop()
                print("taking back the turn at frame %d" % undone, file=sys.stderr)
                tried.pop(lost, None)
            print("run %d: %d turns, fall at frame %d" % (game.runs, len(turns), lost), file=sys.stderr)
        # The last run, with the taps stopping: the round is lost soon after.
        lost, grades = game.play(turns, frames, goal)
        if grades.get(a.grade) is None:
            sys.exit("round-script.py: grade %d not reached" % a.grade)
        with open(a.out, "w") as f:
            f.write(script_text(a.seed, turns, frames, goal))
        print("%s: seed %d, %d turns, grade %d at %.1f s, lost at %.1f s, %d frames (%d runs)" %
              (a.out, a.seed, len(turns), a.grade, grades[a.grade] / FPS, (lost or frames) / FPS, frames,
               game.runs))


if __name__ == "__main__":
    main()
