// The page around the game: its lasting storage, what the game asks of the page, the tab being
// hidden and shown, sound on the first touch, and the automation driver's entry point.
"use strict";

(function () {
  const statusText = document.getElementById("status");
  const splash = document.getElementById("splash");
  const note = document.getElementById("note");
  const params = new URLSearchParams(location.search);

  let syncing = false;
  let syncAgain = false;
  let noteTimer = 0;

  function showNote(text) {
    note.textContent = text;
    note.classList.add("shown");
    clearTimeout(noteTimer);
    noteTimer = setTimeout(() => note.classList.remove("shown"), 6000);
  }

  // One copy of the data folder to IndexedDB at a time; a request meanwhile runs once more after it,
  // so the last commit always reaches storage.
  function syncDataFolder() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error("purrmerge: the save did not reach the browser's storage:", error);
      window.purrmergeSyncs = (window.purrmergeSyncs || 0) + 1;
      if (syncAgain) {
        syncAgain = false;
        syncDataFolder();
      }
    });
  }

  // The data folder on IndexedDB, read in before the game starts; the page's own settings file too.
  function mountStorage() {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    Module.addRunDependency("purrmerge-storage");
    FS.syncfs(true, (error) => {
      if (error) console.error("purrmerge: the saved game could not be read:", error);
      Module.removeRunDependency("purrmerge-storage");
    });
    Module.addRunDependency("purrmerge-settings");
    fetch("settings.toml", { cache: "no-cache" })
      .then((answer) => (answer.ok ? answer.text() : null))
      .catch(() => null)
      .then((text) => {
        if (text !== null) {
          FS.mkdir("/page");
          FS.writeFile("/page/settings.toml", text);
        }
        Module.removeRunDependency("purrmerge-settings");
      });
    // Ask the browser to keep the save when space runs short.
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then((kept) => {
        window.purrmergePersistent = kept;
      });
    }
  }

  function unlockSound() {
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    preRun: [mountStorage],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // emscripten reports the packed assets' download as "Downloading data... (done/total)"; the
    // splash shows it as a share, and none of emscripten's other words.
    setStatus: (text) => {
      const parts = /\((\d+)\/(\d+)\)/.exec(text || "");
      if (parts && +parts[2] > 0) statusText.textContent = `Loading… ${Math.floor((100 * parts[1]) / parts[2])} %`;
    },
    monitorRunDependencies: () => {},
    purrmergeSync: syncDataFolder,
    purrmergeMailto: (address) => {
      showNote("Your mail program opens with the message; send it from there.");
      location.href = address;
    },
    purrmergeFirstFrame: () => {
      // From the start of the navigation, as the benchmark reads it.
      window.purrmergeFirstFrameAt = performance.now();
      splash.classList.add("gone");
      window.purrmergeReady = true;
    },
    onAbort: (what) => {
      statusText.textContent = "The game stopped: " + what;
      splash.classList.remove("gone");
    },
  };

  // Whether a save is still on its way to storage (tests wait for it).
  window.purrmergeSyncPending = () => syncing || syncAgain;

  // The automation driver: one JSON line in, one JSON line out (see docs/automation.md).
  window.purrmergeDrive = (line) => Module.ccall("purrmerge_drive", "string", ["string"], [line]);

  // Hidden: the pause save, then storage; shown: the game resumes.
  document.addEventListener("visibilitychange", () => {
    if (!Module.calledRun) return;
    Module.ccall("purrmerge_page_hidden", null, ["number"], [document.hidden ? 1 : 0]);
    if (document.hidden) syncDataFolder();
  });
  window.addEventListener("pagehide", () => {
    if (Module.calledRun) Module.ccall("purrmerge_page_hidden", null, ["number"], [1]);
  });

  // Browsers let a page play sound only after a touch or a click.
  for (const kind of ["pointerdown", "touchend", "keydown"]) {
    window.addEventListener(kind, unlockSound, { capture: true, passive: true });
  }

  if ("serviceWorker" in navigator && params.get("offline") !== "0") {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch((error) => console.warn("purrmerge: no offline copy:", error));
    });
  }
})();
