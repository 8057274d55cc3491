// What the browser tests share: the web build served on 127.0.0.1 by scripts/web-server.py, Debian's
// chromium started headless and driven over the DevTools protocol, and the page's test hook
// (window.iceberryTest: the game's arguments and files, set before the page runs; web/loader.js).
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

export const checkout = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..", "..");
export const buildDir = process.env.ICEBERRY_WEB_BUILD || path.join(checkout, "build", "web");

// The chromium to drive: $ICEBERRY_CHROMIUM, else the first chromium on PATH.
export function chromiumPath() {
  if (process.env.ICEBERRY_CHROMIUM) return process.env.ICEBERRY_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no chromium on PATH (install Debian's chromium, or set ICEBERRY_CHROMIUM)");
}

// The build served as a static host serves it; stop() ends the server (the network is then "off").
export function serve(port = Number(process.env.ICEBERRY_WEB_TEST_PORT || 0), dir = buildDir) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(checkout, "scripts", "web-server.py"), "--port", String(port), "--dir", dir], {
      env: { ...process.env, ICEBERRY_SERVE_QUIET: "1" },
      stdio: ["ignore", "pipe", "inherit"],
    });
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error("the web server stopped (" + code + ")")));
    server.stdout.setEncoding("utf8");
    server.stdout.on("data", (text) => {
      const found = /at (http:\/\/\S+)/.exec(text);
      if (found)
        resolve({
          url: found[1],
          stop: () =>
            new Promise((done) => {
              server.removeAllListeners("exit");
              server.once("exit", done);
              server.kill();
            }),
        });
    });
  });
}

export async function launch() {
  const profile = mkdtempSync(path.join(tmpdir(), "iceberry-chromium-"));
  const args = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--mute-audio"];
  // Chromium will not start as root without this (and it turns the sandbox off): only then.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), args, userDataDir: profile, protocolTimeout: 240000 });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

export const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const desktop = { width: 540, height: 960, deviceScaleFactor: 1 };

// Opens the game in a page of its own browser context (its own storage and service worker). `hook` is
// the test hook: {args, files, noGate, noWorker}.
export async function openGame(browser, url, hook, viewport = desktop) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument((h) => {
    window.iceberryTest = h;
  }, { noGate: true, ...hook });
  page.on("pageerror", (e) => console.error("page error: " + (e.stack || e.message)));
  await page.goto(url);
  return { context, page };
}

// Waits for a line of the game's output (log lines, and trace lines with --trace /dev/stdout) that
// matches; returns it.
export async function waitForLine(page, pattern, timeout = 30000) {
  const handle = await page.waitForFunction(
    (source) => {
      const found = window.iceberryPage && window.iceberryPage.log.find((line) => new RegExp(source).test(line));
      return found || false;
    },
    { timeout, polling: 50 },
    pattern.source,
  );
  return handle.jsonValue();
}

// Taps (or clicks) the point again and again until the game writes a line that matches: a screen
// takes its taps only once it has come in.
export async function pressUntil(page, point, pattern, touch = false, timeout = 15000) {
  const until = Date.now() + timeout;
  for (;;) {
    if (touch) await page.touchscreen.tap(point.x, point.y);
    else await page.mouse.click(point.x, point.y);
    try {
      return await waitForLine(page, pattern, 700);
    } catch (e) {
      if (Date.now() > until) throw new Error("no line like " + pattern + " after pressing " + JSON.stringify(point));
    }
  }
}

// A point of the game's 540x960 reference window as the page shows it: the 9:16 play area is fitted
// whole into the viewport and centred.
export function onScreen(viewport, x, y) {
  const scale = Math.min(viewport.width / 540, viewport.height / 960);
  return {
    x: (viewport.width - 540 * scale) / 2 + x * scale,
    y: (viewport.height - 960 * scale) / 2 + y * scale,
  };
}

export function firstDifference(got, expected) {
  const a = got.split("\n"), b = expected.split("\n");
  for (let i = 0; i < Math.max(a.length, b.length); i++)
    if (a[i] !== b[i]) return "line " + (i + 1) + ":\n  browser: " + a[i] + "\n  native:  " + b[i];
  return "";
}
