#!/usr/bin/env python3
"""Checks what a soak run kept against what its trace says was earned (bench/soak.sh runs it).

    soak-check.py TRACE DATA_DIR

Walks the trace: the rainbow-coin balance from the first save on (+1 for each rainbow coin caught,
-price for each skill bought, +50 for each rewarded advertisement, the game's reward), the best score
(the highest game over), the scores reported to the leaderboard. Every save in the trace must hold the
balance and best score reached by then, each skill's balance the one reached; the save file must hold
what the last save wrote, and the leaderboard database every reported score and no other.
Prints one line per finding and a summary line; exits 1 when anything disagrees.
"""
import json
import os
import sqlite3
import sys

REWARD = 50  # rainbow coins a rewarded advertisement gives, watched whole or skipped (SaveDatas)
BOARD = "iceberry.best_score"  # the leaderboard "score" in the local game services' database


def main(trace_path, data_dir):
    problems = []
    balance = None
    best = 0
    rounds = saves = rewards = 0
    reported = []
    last_save = None
    saved_best = []  # (line, frame, best score saved)
    best_by_frame = []  # (frame, best score after that frame's game over)
    with open(trace_path, encoding="utf-8") as trace:
        for number, line in enumerate(trace, 1):
            event = json.loads(line)
            name = event["ev"]
            if name == "SaveDatas.SaveData":
                saves += 1
                if balance is None:
                    balance = event["coins"]  # the first save writes what the run started with
                elif event["coins"] != balance:
                    problems.append(f"line {number}: saved {event['coins']} rainbow coins, the trace earned {balance}")
                # A game over saves before it is traced: its score may be the best saved in the same frame.
                saved_best.append((number, event["f"], event["best"]))
                last_save = event
            elif name == "Board.HitRainbowCoinEvt" and balance is not None:
                balance += 1
            elif name == "InGame.UseSkillEvt":
                balance -= event["price"]
                if event["balance"] != balance:
                    problems.append(f"line {number}: a skill left {event['balance']}, the trace has {balance}")
            elif name in ("AdManager.CompleteRewardedEvt", "AdManager.SkipRewardedEvt"):
                rewards += 1
                balance += REWARD
            elif name == "InGame.GameOver":
                rounds += 1
                best = max(best, event["score"])
                best_by_frame.append((event["f"], best))
                if event["best"] != best:
                    problems.append(f"line {number}: best score {event['best']} at game over, the trace has {best}")
            elif name == "GameServiceManager.ReportScoreToLeaderboard" and event["result"]:
                reported.append(event["score"])

    reached, i = 0, 0
    for number, frame, saved in saved_best:
        while i < len(best_by_frame) and best_by_frame[i][0] <= frame:
            reached = best_by_frame[i][1]
            i += 1
        if saved != reached:
            problems.append(f"line {number}: saved best score {saved}, the trace reached {reached}")

    if last_save is None:
        problems.append("the trace has no save")
    else:
        try:
            with open(os.path.join(data_dir, "savedata.json"), encoding="utf-8") as f:
                kept = json.load(f)
            want = {"gameItemCount": last_save["coins"], "bestScore": last_save["best"],
                    "isSoundOn": last_save["sound"], "isTutorialOn": last_save["tutorial"]}
            for key, value in want.items():
                if kept.get(key) != value:
                    problems.append(f"savedata.json: {key} is {kept.get(key)}, the last save wrote {value}")
        except (OSError, ValueError) as e:
            problems.append(f"savedata.json: {e}")

    board = []
    try:
        db = sqlite3.connect(f"file:{os.path.join(data_dir, 'leaderboards.db')}?mode=ro", uri=True)
        stored = sorted(score for (score,) in db.execute("SELECT score FROM scores WHERE leaderboard = ?", (BOARD,)))
        db.close()
        if stored != sorted(reported):
            board.append(f"leaderboards.db: {len(stored)} scores stored, {len(reported)} reported "
                            f"(best stored {max(stored, default=0)}, best reported {max(reported, default=0)})")
    except sqlite3.Error as e:
        board.append(f"leaderboards.db: {e}")
        stored = []

    for p in (problems + board)[:20]:
        print(f"  {p}")
    if len(problems) + len(board) > 20:
        print(f"  ... and {len(problems) + len(board) - 20} more")
    coins = last_save["coins"] if last_save else 0
    print(f"  save file              {'ok' if not problems else 'WRONG'}: {coins} rainbow coins and best score "
          f"{best} as the trace earned them ({saves} saves, {rewards} rewards of the rewarded advertisement)")
    print(f"  leaderboard            {'ok' if not board else 'WRONG'}: {len(stored)} reports stored of {len(reported)} made, best "
          f"{max(stored, default=0)}")
    print(f"  rounds played          {rounds} (best score {best})")
    return 1 if problems or board else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
