// The web build in a real browser: Debian's chromium, headless, over the DevTools protocol.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, unlinkSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { buildDir, checkout, desktop, firstDifference, launch, onScreen, openGame, phone, pressUntil, serve, waitForLine } from "./harness.mjs";

const replays = path.join(checkout, "tests", "replays");
const saveFile = "/libsdl/ferrow/iceberry/savedata.json";
let server, browser;

before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

test("the page loads and reaches the title screen", async () => {
  const { context, page } = await openGame(browser, server.url, { args: ["--lang", "en", "--trace", "/dev/stdout"] }, phone);
  await waitForLine(page, /"ev":"TitleUI.Show"/);
  const shown = await page.evaluate(() => ({
    loading: document.getElementById("loading").hidden,
    canvas: [document.getElementById("canvas").width, document.getElementById("canvas").height],
  }));
  assert.equal(shown.loading, true, "the loading screen is gone");
  // The canvas is as sharp as the screen: its pixels are the viewport's at the device pixel ratio.
  assert.deepEqual(shown.canvas, [phone.width * phone.deviceScaleFactor, phone.height * phone.deviceScaleFactor]);
  await context.close();
});

test("a tap on a phone's touch screen turns the penguin; hiding the tab pauses the round", async () => {
  const { context, page } = await openGame(browser, server.url, {
    args: ["--lang", "en", "--seed", "5", "--trace", "/dev/stdout"],
    files: { [saveFile]: JSON.stringify({ isTutorialOn: false }) },
  }, phone);
  await waitForLine(page, /"ev":"TitleUI.Show"/);
  await pressUntil(page, onScreen(phone, 258, 503), /"ev":"Board.PlayGame"/, true);
  await pressUntil(page, onScreen(phone, 270, 600), /"ev":"Board.MoveTurnPenguin"/, true);
  // Another tab in front hides this one: the round pauses as it does when a window loses the focus.
  const other = await context.newPage();
  await other.bringToFront();
  await page.bringToFront();
  await waitForLine(page, /"ev":"PopupUIManager.Show","popup":"InGamePausePopupUI"/);
  await waitForLine(page, /"ev":"InGame.Pause"/);
  await context.close();
});

// Each recorded session, played headless in the page, gives the trace the desktop build gave.
for (const name of readdirSync(replays).filter((f) => f.endsWith(".script")).sort()) {
  test("the recorded session " + name + " gives the same trace as natively", async () => {
    const script = readFileSync(path.join(replays, name), "utf8");
    const expected = readFileSync(path.join(replays, name.replace(/\.script$/, ".trace")), "utf8");
    const found = /# seed (\d+) step (\S+)(?: lang (\w+))?/.exec(script);
    assert.ok(found, name + " names its seed and step");
    const args = ["--headless", "--fixed-dt", found[2], "--seed", found[1], "--lang", found[3] || "en",
      "--script", "/replay.script", "--trace", "/replay.trace", "--data-dir", "/replay-data"];
    const { context, page } = await openGame(browser, server.url, { args, files: { "/replay.script": script }, noWorker: true });
    await waitForLine(page, /Ran \d+ logic frames/, 120000);
    const trace = await page.evaluate(() => Module.FS.readFile("/replay.trace", { encoding: "utf8" }));
    assert.ok(trace === expected, name + " differs from the native trace at " + firstDifference(trace, expected));
    await context.close();
  });
}

test("a save survives a reload", async () => {
  const { context, page } = await openGame(browser, server.url, { args: ["--lang", "en", "--trace", "/dev/stdout"] }, desktop);
  await waitForLine(page, /"ev":"TitleUI.Show"/);
  // The options: the tutorial switched off, the popup closed; the game saves.
  await pressUntil(page, { x: 86, y: 803 }, /"ev":"PopupUIManager.Show","popup":"OptionPopupUI"/);
  await pressUntil(page, { x: 415, y: 512 }, /"ev":"OptionPopupUI.Click","button":"tutorialOnButton"/);
  await pressUntil(page, { x: 255, y: 622 }, /"ev":"SaveDatas.SaveData","ok":true.*"tutorial":false/);
  await page.waitForFunction(() => !window.iceberryPage.syncing && window.iceberryPage.storageSyncs > 0);
  await page.reload();
  await waitForLine(page, /"ev":"Initializer.LoadSaveDatas","loaded":true/);
  const saved = JSON.parse(await page.evaluate((file) => Module.FS.readFile(file, { encoding: "utf8" }), saveFile));
  assert.equal(saved.isTutorialOn, false);
  await context.close();
});

test("a second tab waits until the first one is closed", async () => {
  const { context, page } = await openGame(browser, server.url, { args: ["--lang", "en"], noWorker: true });
  await page.waitForFunction(() => window.iceberryPage.firstFrame, { timeout: 30000 });
  const second = await context.newPage();
  await second.evaluateOnNewDocument(() => {
    window.iceberryTest = { args: ["--lang", "en"], noWorker: true, noGate: true };
  });
  await second.goto(server.url);
  await second.waitForFunction(() => window.iceberryPage && window.iceberryPage.waitingForOtherTab, { timeout: 30000 });
  assert.equal(await second.evaluate(() => window.iceberryPage.firstFrame), null, "the second tab has not started");
  await page.close();
  await second.waitForFunction(() => window.iceberryPage.firstFrame, { timeout: 30000 });
  await context.close();
});

test("the service worker starts the game offline on the second visit", async () => {
  const port = Number(process.env.ICEBERRY_WEB_TEST_PORT || 0);
  const own = await serve(port ? port + 1 : 0);
  const { context, page } = await openGame(browser, own.url, { args: ["--lang", "en"] }, phone);
  await page.waitForFunction(() => window.iceberryPage && window.iceberryPage.firstFrame, { timeout: 60000 });
  assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), "the worker serves the page");
  await own.stop();
  await page.reload();
  await page.waitForFunction(() => window.iceberryPage && window.iceberryPage.firstFrame, { timeout: 30000 });
  await waitForLine(page, /The start-up splash has finished/);
  await context.close();
});

test("a new build takes over whole at the next visit", async () => {
  const site = mkdtempSync(path.join(process.env.ICEBERRY_TEST_TMP || tmpdir(), "iceberry-site-"));
  let own = null, context = null;
  try {
    cpSync(buildDir, site, { recursive: true, filter: (from) => !from.includes(`${path.sep}pack`) && !from.includes(`${path.sep}src`) });
    const port = Number(process.env.ICEBERRY_WEB_TEST_PORT || 0);
    own = await serve(port ? port + 2 : 0, site);
    let page;
    ({ context, page } = await openGame(browser, own.url, { args: ["--lang", "en"] }, phone));
    await page.waitForFunction(() => window.iceberryPage.firstFrame && navigator.serviceWorker.controller, { timeout: 60000 });
    const before = await page.evaluate(() => window.iceberryBuild.id);
    // A deploy: the same files under a new build's name (the page and its worker carry it).
    const after = before + "-next";
    for (const file of ["index.html", "sw.js"]) {
      const at = path.join(site, file);
      writeFileSync(at, readFileSync(at, "utf8").replaceAll(before, after));
      for (const copy of [".br", ".gz"]) unlinkSync(at + copy);
    }
    await page.reload();
    await page.waitForFunction(() => window.iceberryPage.firstFrame);
    // The new worker downloads the new build beside the old one, then drops the old cache.
    await page.waitForFunction(async (id) => {
      const names = await caches.keys();
      return names.includes("iceberry-" + id) && names.length === 1;
    }, { timeout: 60000, polling: 200 }, after);
    await page.reload();
    await page.waitForFunction(() => window.iceberryPage.firstFrame, { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.iceberryBuild.id), after);
  } finally {
    if (context) await context.close();
    if (own) await own.stop();
    rmSync(site, { recursive: true, force: true });
  }
});
