// A score server of the browser tests' own: redis-server on a free loopback port with a private folder
// (the append-only file synced every second, as scripts/score-server.sh runs it) and the real
// iceberry-server against it, serving the web build as its site (--web-root). stop() and start() stop
// and start the server again on the same address (its Redis keeps running); close() ends both.
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { buildDir, checkout } from "./harness.mjs";

// $ICEBERRY_SERVER, else the release build's; null when there is none (the tests that need it skip).
export function serverPath() {
  const found = process.env.ICEBERRY_SERVER || path.join(checkout, "build", "release", "iceberry-server");
  return existsSync(found) ? found : null;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.on("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Starts `command` and resolves with the process once a line of its output matches `ready` (the match
// alongside); rejects if it ends first or stays silent for 15 s.
function startUntil(command, args, ready, what) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { stdio: ["ignore", "pipe", "pipe"] });
    let seen = "";
    const timer = setTimeout(() => {
      child.kill("SIGKILL");
      reject(new Error(what + " did not start within 15 s:\n" + seen));
    }, 15000);
    const onExit = (code) => {
      clearTimeout(timer);
      reject(new Error(what + " ended (" + code + ") before it was ready:\n" + seen));
    };
    child.on("error", onExit);
    child.on("exit", onExit);
    const watch = (text) => {
      seen += text;
      const found = ready.exec(seen);
      if (!found) return;
      clearTimeout(timer);
      child.removeListener("exit", onExit);
      child.stdout.removeAllListeners("data");
      child.stderr.removeAllListeners("data");
      child.stdout.resume();
      child.stderr.resume();
      resolve({ child, found });
    };
    child.stdout.setEncoding("utf8");
    child.stderr.setEncoding("utf8");
    child.stdout.on("data", watch);
    child.stderr.on("data", watch);
  });
}

function end(child, signal = "SIGTERM") {
  if (!child || child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((done) => {
    child.once("exit", done);
    child.kill(signal);
  });
}

export async function startScoreServer({ webRoot = buildDir } = {}) {
  const server = serverPath();
  const folder = mkdtempSync(path.join(process.env.ICEBERRY_TEST_TMP || tmpdir(), "iceberry-scores-"));
  const redisPort = await freePort();
  const redis = await startUntil("redis-server", ["--port", String(redisPort), "--bind", "127.0.0.1", "--dir", folder,
    "--appendonly", "yes", "--appendfsync", "everysec", "--save", "", "--protected-mode", "no"],
  /Ready to accept connections/, "redis-server");
  let listen = "127.0.0.1:0";  // any free port the first time, then the same one
  let running = null;
  const site = {
    url: null,
    async start() {
      const { child, found } = await startUntil(server, ["--listen", listen, "--redis", "127.0.0.1:" + redisPort,
        "--web-root", webRoot, "--replay-workers", "1"], /listening on (http:\/\/\S+)/, "iceberry-server");
      running = child;
      site.url = found[1];
      listen = new URL(site.url).host;
    },
    stop: () => end(running),
    async close() {
      await end(running);
      await end(redis.child);
      rmSync(folder, { recursive: true, force: true });
    },
  };
  try {
    await site.start();
  } catch (e) {
    await end(redis.child);
    rmSync(folder, { recursive: true, force: true });
    throw e;
  }
  return site;
}
