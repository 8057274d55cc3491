// Starts the game in the page: the service worker that keeps the build for offline play, the download
// with its loading bar, the player's data folder in the browser's storage, the online leaderboard of a
// site that keeps one, the gate that lets sound start, pause while the tab is hidden, full screen. The
// game itself is iceberry.js and its .wasm/.data.
"use strict";

(function () {
  const build = window.iceberryBuild;
  const test = window.iceberryTest || null;  // set by the browser tests before the page runs
  const korean = (navigator.language || "en").toLowerCase().startsWith("ko");
  const texts = korean
    ? { loading: "불러오는 중…", tap: "탭하여 시작", failed: "게임을 시작할 수 없습니다: ", offline: "오프라인입니다. 연결한 뒤 다시 열어 주세요.", of: " / ",
        otherTab: "다른 탭에서 게임이 열려 있습니다. 그 탭을 닫으면 여기서 시작합니다." }
    : { loading: "Loading…", tap: "Tap to play", failed: "The game could not start: ", offline: "You are offline. Connect once to play, then it works offline.", of: " of ",
        otherTab: "The game is open in another tab. It starts here once that tab is closed." };
  document.documentElement.lang = korean ? "ko" : "en";

  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const bar = document.querySelector("#bar > div");
  const barBox = document.getElementById("bar");
  const status = document.getElementById("status");
  const gate = document.getElementById("gate");
  const fullscreen = document.getElementById("fullscreen");
  document.getElementById("gate-text").textContent = texts.tap;
  gate.setAttribute("aria-label", texts.tap);
  status.textContent = texts.loading;

  const started = performance.now();
  const log = [];  // the game's output, for the tests
  window.iceberryPage = { log, started, firstFrame: null, ended: false, storageSyncs: 0, storageUnread: false, persisted: null, scores: null };

  // --- The loading bar: bytes of the program and its data, as they arrive.
  const total = build.sizes["iceberry.wasm"] + build.sizes["iceberry.data"] + build.sizes["iceberry.js"];
  const loaded = {};
  function megabytes(n) {
    return (n / 1048576).toFixed(1) + " MB";
  }
  function showProgress() {
    const sum = Object.values(loaded).reduce((a, b) => a + b, 0);
    const share = Math.min(1, sum / total);
    bar.style.width = (share * 100).toFixed(1) + "%";
    barBox.setAttribute("aria-valuenow", String(Math.round(share * 100)));
    status.textContent = texts.loading + " " + megabytes(sum) + texts.of + megabytes(total);
  }
  function fail(why) {
    loading.hidden = false;
    status.textContent = texts.failed + why;
    bar.parentElement.hidden = true;
  }

  async function download(name) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(name + ": " + response.status);
    if (!response.body) {
      const whole = await response.arrayBuffer();
      loaded[name] = whole.byteLength;
      showProgress();
      return whole;
    }
    const reader = response.body.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      size += value.length;
      loaded[name] = size;
      showProgress();
    }
    const whole = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      whole.set(part, at);
      at += part.length;
    }
    return whole.buffer;
  }

  // --- The service worker: on the first visit it downloads the build into its cache (the bar shows its
  // bytes) and then serves it, so the build is downloaded once and the next visit starts offline. On
  // the next visits it looks for a new build (`update`), which takes over at the visit after, or at once
  // when the score server needs it (takeNewBuild).
  let update = null, controllerBefore = null, updating = false;
  async function worker() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext || (test && test.noWorker)) return;
    controllerBefore = navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener("message", (event) => {
      if (event.data && event.data.type === "progress" && (!navigator.serviceWorker.controller || updating)) {
        loaded[event.data.file] = event.data.loaded;
        showProgress();
      }
    });
    let registration;
    try {
      registration = await navigator.serviceWorker.register("sw.js");
    } catch (e) {
      console.warn("[page]No service worker: the game will not start offline (" + e.message + ")");
      return;
    }
    if (navigator.serviceWorker.controller) {
      // Is there a new build? If so the worker downloads it now and it takes over at the next visit.
      update = registration.update().then(() => registration, () => null);
      return;
    }
    // The first visit: wait for the worker to take the page over, or to fail.
    await new Promise((resolve) => {
      navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true });
      const pending = registration.installing || registration.waiting;
      if (pending)
        pending.addEventListener("statechange", () => {
          if (pending.state === "redundant") resolve();
        });
      else if (registration.active) resolve();
    });
    for (const key of Object.keys(loaded)) delete loaded[key];
  }
  // Waits while a new build that the worker found is downloaded and takes the page over: true once it
  // has (the page then loads it), false when there is none or it failed.
  async function takeNewBuild() {
    const registration = update && (await update);
    if (!registration) return false;
    const changed = () => navigator.serviceWorker.controller !== controllerBefore;
    const pending = registration.installing || registration.waiting;
    if (!pending) return changed();
    updating = true;
    for (const key of Object.keys(loaded)) delete loaded[key];
    showProgress();
    return new Promise((resolve) => {
      navigator.serviceWorker.addEventListener("controllerchange", () => resolve(true), { once: true });
      pending.addEventListener("statechange", () => {
        if (pending.state === "redundant") resolve(changed());
      });
      if (changed()) resolve(true);
    });
  }

  // --- The online leaderboard. A score server that serves the page says so beside it (v1/server); the
  // game then plays on that server's board, at the page's own address (never another site's). On a
  // plain static host the build's own file of that name says "local". The page remembers a site that
  // keeps the leaderboard: a visit without a network plays online all the same, and its rounds wait in
  // the data folder until the server answers again. A site that answers otherwise (the build's file,
  // "not found", a page of its own) plays on the local board and is forgotten; rounds still waiting
  // stay in the data folder, and go should the site keep a leaderboard again.
  const site = new URL(".", location.href).href.replace(/\/+$/, "");
  const scoresKey = "iceberry-scores";
  function rememberedSite() {
    try {
      return localStorage.getItem(scoresKey) === site;
    } catch (e) {
      return false;  // storage refused: nothing is remembered
    }
  }
  function rememberSite(keepsScores) {
    try {
      if (keepsScores) localStorage.setItem(scoresKey, site);
      else localStorage.removeItem(scoresKey);
    } catch (e) {}
  }
  // What a score server says of itself ({game, leaderboard, version}); false: not one; null: no answer
  // (offline, timed out, or the server or a proxy before it failed), so what was remembered holds.
  async function askSite() {
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), 2500);
    try {
      const response = await fetch("v1/server", { cache: "no-store", credentials: "same-origin", signal: controller.signal });
      if (response.status >= 500) return null;
      let about = null;
      if (response.ok) about = await response.json().catch(() => null);
      return !!about && about.game === "iceberry" && about.leaderboard === "online" && about;
    } catch (e) {
      return null;
    } finally {
      clearTimeout(timer);
    }
  }
  // The site's score server: {version} (null when unknown, the server not answering), or null for none.
  async function scoresServer() {
    const answer = await askSite();
    if (answer !== null) rememberSite(!!answer);
    if (answer) return { version: answer.version || null };
    if (answer === null && rememberedSite()) {
      console.info("[page]" + site + " does not answer now: the rounds wait for its online leaderboard");
      return { version: null };
    }
    return null;
  }

  // --- The player's data folder: SDL keeps it under /libsdl, which lives in IndexedDB. It is read before
  // the game starts and written back right after each change the game reports (engine/app/StorageSync).
  // A folder that could not be read is never written back: the game then starts on an empty one, and
  // writing that would erase the save kept in the browser's storage.
  let syncing = false, again = false, unread = false;
  function syncStorage() {
    if (unread) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = window.iceberryPage.syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = window.iceberryPage.syncing = false;
      window.iceberryPage.storageSyncs++;
      if (error) console.warn("[page]Cannot keep the data folder in the browser's storage: " + error);
      if (again) {
        again = false;
        syncStorage();
      }
    });
  }
  function mountStorage() {
    const FS = Module.FS;
    FS.mkdir("/libsdl");
    FS.mount(IDBFS, {}, "/libsdl");
    Module.addRunDependency("storage");
    FS.syncfs(true, (error) => {
      if (error) {
        unread = window.iceberryPage.storageUnread = true;
        console.warn("[page]Cannot read the data folder from the browser's storage: " + error +
          "; this visit saves nothing, so that what is stored there is kept");
      }
      if (test && test.files)
        for (const [path, text] of Object.entries(test.files)) {
          FS.mkdirTree(path.slice(0, path.lastIndexOf("/")) || "/");
          FS.writeFile(path, text);
        }
      Module.removeRunDependency("storage");
    });
    // The toolchain's stand-in for a user name is no player's name: without one the game names the
    // local profile itself.
    ENV.USER = undefined;
    ENV.LOGNAME = undefined;
  }
  // Asked once, at the player's first tap or key (some browsers ask the player): a browser that agrees
  // keeps the save file even when it runs short of space.
  let asked = false;
  function askPersistence() {
    if (asked || !navigator.storage || !navigator.storage.persist) return;
    asked = true;
    navigator.storage.persisted().then((already) => (already ? true : navigator.storage.persist())).then((kept) => {
      window.iceberryPage.persisted = kept;
      console.info("[page]Persistent storage " + (kept ? "granted" : "not granted (the browser may clear it when short of space)"));
    }, () => {});
  }

  // --- Sound needs a gesture in most browsers: a tap on the gate lets it start. SDL's audio context is
  // found once the game has opened it.
  function audioContext() {
    return window.Module && Module.SDL2 && Module.SDL2.audioContext;
  }
  function offerGate() {
    const context = audioContext();
    if (!context || context.state !== "suspended" || (test && test.noGate)) return;
    gate.hidden = false;
    gate.focus();
  }
  function passGate(event) {
    event.preventDefault();
    event.stopPropagation();
    const context = audioContext();
    if (context && context.state === "suspended") context.resume();
    gate.hidden = true;
    canvas.focus();
    askPersistence();
  }
  gate.addEventListener("pointerup", passGate);
  for (const kind of ["pointerdown", "keydown"]) window.addEventListener(kind, askPersistence, { once: true, capture: true });
  gate.addEventListener("keydown", (event) => {
    if (event.key === "Enter" || event.key === " ") passGate(event);
  });
  // The game pauses itself when the tab is hidden (it loses the focus); its sound stops with the page.
  document.addEventListener("visibilitychange", () => {
    const context = audioContext();
    if (!context) return;
    if (document.hidden) context.suspend();
    else if (gate.hidden) context.resume();
  });

  // --- Full screen on request, where the browser allows it and the page is not already an app window.
  const standalone = matchMedia("(display-mode: standalone), (display-mode: fullscreen)").matches;
  function updateFullscreenButton() {
    fullscreen.hidden = standalone || !document.fullscreenEnabled || !!document.fullscreenElement;
  }
  fullscreen.addEventListener("click", () => {
    document.documentElement.requestFullscreen({ navigationUI: "hide" }).then(() => {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock("portrait").catch(() => {});
    }, () => {});
    canvas.focus();
  });
  document.addEventListener("fullscreenchange", updateFullscreenButton);
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  // One tab at a time has the data folder: each tab keeps its own copy in memory, and the one that saved
  // last would win. A second tab waits, and starts once the first one is closed.
  function holdDataFolder() {
    if (!navigator.locks) return Promise.resolve();
    const forever = () => new Promise(() => {});
    return new Promise((resolve) => {
      navigator.locks.request("iceberry-data-folder", { ifAvailable: true }, (lock) => {
        if (lock) {
          resolve();
          return forever();
        }
        window.iceberryPage.waitingForOtherTab = true;
        loading.hidden = false;
        bar.parentElement.hidden = true;
        status.textContent = texts.otherTab;
        navigator.locks.request("iceberry-data-folder", () => {
          window.iceberryPage.waitingForOtherTab = false;
          bar.parentElement.hidden = false;
          resolve();
          return forever();
        });
        return null;
      });
    });
  }

  async function start() {
    const scores = scoresServer();
    await worker();
    showProgress();
    // The three files of one build, fetched together: a new worker that takes over while this tab waits
    // (for the score server, or for another tab) must not hand it the new build's iceberry.js to run
    // on the old build's .wasm and .data.
    let program, wasm, data;
    try {
      [program, wasm, data] = await Promise.all([download("iceberry.js"), download("iceberry.wasm"), download("iceberry.data")]);
    } catch (e) {
      fail(navigator.onLine === false ? texts.offline : e.message);
      return;
    }
    // The server plays rounds again with its own version of the game only: a page of another version
    // (the worker's copy from before the server was updated) takes the new build first, or, where
    // there is none, plays on the local board, rather than have its rounds refused.
    let server = await scores;
    if (server && server.version && server.version !== build.version) {
      if (await takeNewBuild()) {
        location.reload();
        return;
      }
      console.warn("[page]The score server plays rounds of version " + server.version + ", this page is version " +
        build.version + ": this visit plays on the local leaderboard");
      server = null;
    }
    await holdDataFolder();
    const args = test && test.args ? [...test.args] : ["--lang", korean ? "ko" : "en"];
    window.iceberryPage.scores = server ? site : null;
    if (server && !args.some((a) => a === "--scores" || a.startsWith("--scores=")))
      args.push("--scores", site);
    window.Module = {
      canvas,
      arguments: args,
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      preRun: [mountStorage],
      syncStorage,
      print: (line) => {
        log.push(line);
        console.log(line);
      },
      printErr: (line) => {
        log.push(line);
        console.warn(line);
      },
      onFirstFrame: () => {
        window.iceberryPage.firstFrame = performance.now();
        loading.hidden = true;
        updateFullscreenButton();
        offerGate();
      },
      onRunEnded: () => {
        window.iceberryPage.ended = true;
      },
      onAbort: (what) => fail(String(what)),
    };
    // Run from the bytes downloaded above. The runtime finds its files without its script's address:
    // it is given the .wasm (wasmBinary) and the .data (getPreloadedPackage).
    const script = document.createElement("script");
    script.textContent = new TextDecoder().decode(program) + "\n//# sourceURL=iceberry.js\n";
    document.body.appendChild(script);
  }
  start();
})();
