// The web game on the online leaderboard of the score server that serves it: the real iceberry-server
// and its own Redis, the page in Debian's chromium, rounds played with real taps and played again by the
// server to the score the page showed.
import assert from "node:assert/strict";
import { copyFileSync, cpSync, mkdtempSync, readFileSync, rmSync, unlinkSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { buildDir, launch, onScreen, openGame, phone, pressUntil, serve, waitForLine } from "./harness.mjs";
import { serverPath, startScoreServer } from "./score-server.mjs";

const folder = "/libsdl/ferrow/iceberry";
const noTutorial = { [folder + "/savedata.json"]: JSON.stringify({ isTutorialOn: false }) };
const skip = serverPath() ? false : "no iceberry-server built (build/release, or ICEBERRY_SERVER)";
let site, browser;

before(async () => {
  if (skip) return;
  site = await startScoreServer();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await site?.close();
});

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Plays a round from the title screen with the player's own hands: taps all over the playfield, the
// skills' keys, the phone turned to landscape, the tab hidden (the round pauses) and the pause closed
// again; then taps on until the game is over. Returns the score the game showed.
async function playRound(context, page) {
  let viewport = phone;
  await pressUntil(page, onScreen(viewport, 258, 503), /"ev":"Board.PlayGame"/, true);
  const over = waitForLine(page, /"ev":"InGame.GameOver"/, 120000);
  let ended = false;
  over.then(() => (ended = true), () => {});
  for (let step = 0; !ended && step < 400; step++) {
    const at = onScreen(viewport, 100 + ((step * 37.3) % 340), 400 + ((step * 13.7) % 300));
    await page.touchscreen.tap(at.x + 0.37, at.y + 0.61);
    if (step === 1) await page.keyboard.press("3");  // Shield
    if (step === 3) {
      viewport = { ...phone, width: 844, height: 390, deviceScaleFactor: 2.75 };
      await page.setViewport(viewport);
    }
    if (step === 5) {
      const other = await context.newPage();
      await other.bringToFront();
      await page.bringToFront();
      await other.close();
      await Promise.race([waitForLine(page, /"ev":"InGame.Pause"/), over]);
      if (!ended) await page.keyboard.press("Escape");
    }
    if (step === 7) await page.keyboard.press("1");  // Speed
    if (step === 9) await page.keyboard.press("2");  // Feather
    await sleep(250 + (step % 3) * 90);
  }
  await page.setViewport(phone);
  return JSON.parse(await over).score;
}

async function readFile(page, name) {
  return page.evaluate((file) => {
    try {
      return Module.FS.readFile(file, { encoding: "utf8" });
    } catch (e) {
      return null;
    }
  }, folder + "/" + name);
}

// What the browser's own storage holds of the data folder (IndexedDB, as the page copied it there), once
// the copy under way is done: the names of the files below the game's folder. The game starts a copy as
// it changes a file, before it writes its log line about it.
async function stored(page) {
  await page.waitForFunction(() => !window.iceberryPage.syncing);
  const paths = await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/libsdl");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const keys = open.result.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA").getAllKeys();
      keys.onerror = () => reject(keys.error);
      keys.onsuccess = () => {
        open.result.close();
        resolve(keys.result);
      };
    };
  }));
  return paths.filter((p) => p.startsWith(folder + "/")).map((p) => p.slice(folder.length + 1));
}
const waiting = (files) => files.filter((name) => /^online-rounds\/round-\d+\.json$/.test(name));

async function board(period = "today") {
  const response = await fetch(site.url + "/v1/boards/" + period + "/top?n=100");
  assert.equal(response.status, 200);
  return (await response.json()).entries;
}

test("a round played in the page is on its server's board with the score the page showed", { skip }, async () => {
  const { context, page } = await openGame(browser, site.url, { args: ["--lang", "en", "--trace", "/dev/stdout"], files: noTutorial }, phone);
  await waitForLine(page, /Playing on the online leaderboard at /);
  assert.equal(await page.evaluate(() => window.iceberryPage.scores), site.url, "the page plays on its own site's board");
  const player = JSON.parse(await readFile(page, "online-player.json"));

  const score = await playRound(context, page);
  await waitForLine(page, new RegExp("Round 1 is on the leaderboard \\(accepted\\): " + score + ","), 30000);
  assert.ok((await board()).some((e) => e.player === player.player && e.score === score),
    "the server played the round again to " + score);

  // The player and the outbox are in the browser's storage as the game left them: the round sent is
  // gone from it, so a reload neither registers again nor sends the round a second time.
  const files = await stored(page);
  assert.ok(files.includes("online-player.json"), files.join(" "));
  assert.deepEqual(waiting(files), []);
  await page.reload();
  await waitForLine(page, /"ev":"TitleUI.Show"/);
  const kept = JSON.parse(await readFile(page, "online-player.json"));
  assert.equal(kept.player, player.player);
  assert.equal(kept.nextRound, 2);

  // The leaderboard button shows the online board: the server's.
  const asked = page.waitForResponse((r) => /\/v1\/boards\/\w+\/top/.test(r.url()), { timeout: 15000 });
  await pressUntil(page, onScreen(phone, 467, 800), /"ev":"GameServiceManager.ShowLeaderboard","result":true/, true);
  const answer = await asked;
  assert.equal(answer.status(), 200);
  assert.ok((await answer.json()).entries.some((e) => e.player === player.player));
  await context.close();
});

test("offline the page remembers its score server: rounds wait and go once it answers", { skip }, async () => {
  const { context, page } = await openGame(browser, site.url, { args: ["--lang", "en", "--trace", "/dev/stdout"], files: noTutorial }, phone);
  await waitForLine(page, /Playing on the online leaderboard at /);
  await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 60000 });
  const player = JSON.parse(await readFile(page, "online-player.json"));

  // The server is away: the service worker starts the game, which still plays online, and the round
  // waits in the data folder.
  await site.stop();
  await page.reload();
  await waitForLine(page, /"ev":"TitleUI.Show"/, 30000);
  assert.equal(await page.evaluate(() => window.iceberryPage.scores), site.url);
  await pressUntil(page, onScreen(phone, 258, 503), /"ev":"Board.PlayGame"/, true);
  const score = JSON.parse(await waitForLine(page, /"ev":"InGame.GameOver"/, 120000)).score;
  await waitForLine(page, /Round 1 is not on the leaderboard yet/, 15000);
  assert.deepEqual(waiting(await stored(page)), ["online-rounds/round-000000000001.json"]);

  // Back again, the next visit sends it.
  await site.start();
  await page.reload();
  await waitForLine(page, new RegExp("Round 1 is on the leaderboard \\(accepted\\): " + score + ","), 30000);
  assert.ok((await board()).some((e) => e.player === player.player && e.score === score));
  assert.deepEqual(waiting(await stored(page)), []);

  // The site becomes a plain static host: the page plays on the local board, and forgets the server.
  await site.stop();
  const plain = await serve(Number(new URL(site.url).port));
  try {
    await page.reload();
    await waitForLine(page, /\[LocalGameServices\]Signed in/, 30000);
    assert.equal(await page.evaluate(() => window.iceberryPage.scores), null);
    assert.equal(await page.evaluate(() => localStorage.getItem("iceberry-scores")), null);
  } finally {
    await context.close();
    await plain.stop();
    await site.start();
  }
});

test("a page of another version than its server's takes the new build, or plays on the local board", { skip }, async () => {
  // The site holds the build before the server's: the same files under an older version and name.
  const site = mkdtempSync(path.join(process.env.ICEBERRY_TEST_TMP || tmpdir(), "iceberry-site-"));
  let server = null, context = null;
  try {
    cpSync(buildDir, site, { recursive: true, filter: (from) => !/[/](pack|src|CMakeFiles)$/.test(from) });
    const page0 = readFileSync(path.join(site, "index.html"), "utf8");
    const [, id, version] = /id: "([^"]+)", version: "([^"]+)"/.exec(page0);
    const old = { "index.html": page0.replaceAll(id, "0.9.0-old").replace('version: "' + version, 'version: "0.9.0') };
    old["sw.js"] = readFileSync(path.join(site, "sw.js"), "utf8").replaceAll(id, "0.9.0-old");
    for (const [file, text] of Object.entries(old)) {
      writeFileSync(path.join(site, file), text);
      for (const copy of [".br", ".gz"]) unlinkSync(path.join(site, file + copy));
    }
    server = await startScoreServer({ webRoot: site });
    let page;
    ({ context, page } = await openGame(browser, server.url, { args: ["--lang", "en"] }, phone));
    await waitForLine(page, /\[LocalGameServices\]Signed in/, 60000);
    assert.equal(await page.evaluate(() => window.iceberryPage.scores), null, "rounds of 0.9.0 would be refused");
    await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 60000 });

    // The build of the server's version is deployed: the next visit takes it before it plays, online.
    for (const file of ["index.html", "sw.js"])
      for (const copy of ["", ".br", ".gz"]) copyFileSync(path.join(buildDir, file + copy), path.join(site, file + copy));
    await page.reload();
    await waitForLine(page, /Playing on the online leaderboard at /, 30000);
    assert.equal(await page.evaluate(() => window.iceberryBuild.version), version);
  } finally {
    if (context) await context.close();
    if (server) await server.close();
    rmSync(site, { recursive: true, force: true });
  }
});
