#pragma once

// A replay worker: a process of the server's own (iceberry-server --replay-worker) that plays rounds
// again one after another, jobs read from `in` and outcomes written to `out` (ReplayMessages frames),
// until `in` ends. It ends with the server (it is told when its parent dies), holds at most a bounded
// amount of memory, and writes nothing of the game's log. Returns the exit code.
int RunReplayWorker(int in, int out);
