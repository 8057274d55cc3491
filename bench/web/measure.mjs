// Measures the web build in Debian's chromium: what the first visit downloads (compressed), the first
// frame from 127.0.0.1 and over a throttled link (10 Mbit/s, 40 ms), and a round at grade 10 under a
// 4x slower processor (frames a second, and the main thread's time per frame: median, p95, max).
//
//   node bench/web/measure.mjs [--runs N] [--skip-round] [--dpr R]
//
// The phone is 390x844 CSS pixels at a device pixel ratio of 3 unless --dpr says otherwise. On a machine
// without a GPU chromium draws WebGL on the processor, and that work grows with the canvas's pixels.
//
// Uses the browser tests' packages: scripts/web-test.sh build first.
import { readFileSync, statSync } from "node:fs";
import path from "node:path";
import { checkout, buildDir, launch, openGame, phone, serve, waitForLine } from "../../tests/web/harness.mjs";

const argv = process.argv.slice(2);
const runs = argv.includes("--runs") ? Number(argv[argv.indexOf("--runs") + 1]) : 3;
const skipRound = argv.includes("--skip-round");
const viewport = { ...phone, deviceScaleFactor: argv.includes("--dpr") ? Number(argv[argv.indexOf("--dpr") + 1]) : 3 };

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}
const mb = (n) => (n / 1e6).toFixed(2) + " MB";

// What the first visit fetches: the page, the worker and every file it keeps, as brotli.
const firstLoad = ["index.html", "loader.js", "sw.js", "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png",
  "icons/icon-maskable-512.png", "iceberry.js", "iceberry.wasm", "iceberry.data"];
let compressed = 0, plain = 0;
for (const file of firstLoad) {
  const own = statSync(path.join(buildDir, file)).size;
  const br = statSync(path.join(buildDir, file + ".br")).size;
  plain += own;
  compressed += br;
  console.log(`  ${file.padEnd(28)} ${String(own).padStart(9)} bytes, ${String(br).padStart(9)} as brotli`);
}
console.log(`first visit: ${mb(compressed)} compressed (${mb(plain)} as files)`);

const server = await serve();
const browser = await launch();

async function firstFrame(hook, throttle) {
  const { context, page } = await openGame(browser, "about:blank", hook, viewport);
  const cdp = await page.createCDPSession();
  let transferred = 0;
  await cdp.send("Network.enable");
  cdp.on("Network.loadingFinished", (e) => (transferred += e.encodedDataLength));
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  if (throttle)
    await cdp.send("Network.emulateNetworkConditions", {
      offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8,
    });
  await page.goto(server.url);
  await page.waitForFunction(() => window.iceberryPage && window.iceberryPage.firstFrame, { timeout: 120000, polling: 20 });
  const ms = await page.evaluate(() => window.iceberryPage.firstFrame);
  await context.close();
  return { ms, transferred };
}

const quiet = { args: ["--lang", "en", "--mute"] };
for (const [name, hook, throttle] of [
  ["local, first visit (the service worker downloads, then serves)", quiet, false],
  ["local, no service worker", { ...quiet, noWorker: true }, false],
  ["10 Mbit/s 40 ms, no service worker (its own fetches are not throttled)", { ...quiet, noWorker: true }, true],
]) {
  const times = [];
  let bytes = 0;
  for (let i = 0; i < runs; i++) {
    const r = await firstFrame(hook, throttle);
    times.push(r.ms);
    bytes = r.transferred;
  }
  console.log(`first frame, ${name}: median ${median(times).toFixed(0)} ms (${times.map((t) => t.toFixed(0)).join(", ")})` +
    (hook.noWorker ? `, page transfer ${mb(bytes)}` : ""));
}

if (!skipRound) {
  // A long round of the real game (bench/startup/round.script with its save: shields bought, falls
  // avoided), played in real time under a 4x slower processor; frames from grade 10 on are counted.
  const files = {
    "/round.script": readFileSync(path.join(checkout, "bench", "startup", "round.script"), "utf8"),
    "/bench/savedata.json": readFileSync(path.join(checkout, "bench", "startup", "round-save.json"), "utf8"),
  };
  const hook = { args: ["--lang", "en", "--mute", "--seed", "5", "--script", "/round.script", "--data-dir", "/bench",
    "--trace", "/dev/stdout"], files, noWorker: true };
  const { context, page } = await openGame(browser, "about:blank", hook, viewport);
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  await page.goto(server.url);
  await page.waitForFunction(() => window.Module && window.iceberryPage.firstFrame, { timeout: 120000 });
  await page.evaluate(() => {
    const turns = (window.iceberryTurns = { starts: [], busy: [], counting: false });
    let began = 0;
    Module.preMainLoop = () => {
      began = performance.now();
    };
    Module.postMainLoop = () => {
      if (!turns.counting) return;
      turns.starts.push(began);
      turns.busy.push(performance.now() - began);
    };
  });
  await waitForLine(page, /"ev":"Board.SetDifficulty","grade":10/, 400000);
  await page.evaluate(() => (window.iceberryTurns.counting = true));
  await new Promise((r) => setTimeout(r, 15000));
  const turns = await page.evaluate(() => window.iceberryTurns);
  await context.close();
  const gaps = turns.starts.slice(1).map((t, i) => t - turns.starts[i]);
  const fps = 1000 / (gaps.reduce((a, b) => a + b, 0) / gaps.length);
  console.log(`grade 10 round, 4x slower processor, device pixel ratio ${viewport.deviceScaleFactor}, ${turns.busy.length} frames: ${fps.toFixed(1)} frames a second; ` +
    `main thread per frame median ${median(turns.busy).toFixed(2)} ms, p95 ${percentile(turns.busy, 95).toFixed(2)} ms, ` +
    `max ${Math.max(...turns.busy).toFixed(2)} ms; gaps over 20 ms: ${gaps.filter((g) => g > 20).length}`);
}
await browser.close();
await server.stop();
