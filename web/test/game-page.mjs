// Drives the browser build in Debian's headless Chromium: serves the page on loopback, opens it
// with a phone's screen and touch, and plays the game through real touch events at the points
// the game itself names (its UI objects and world points).
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

export const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";

// Serves `dir` with tools/web/serve.py on a free loopback port; resolves to { url, stop }.
export function serve(dir, root) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [join(root, "tools/web/serve.py"), dir, "0"], { stdio: ["ignore", "pipe", "inherit"] });
    const timer = setTimeout(() => { server.kill(); reject(new Error("the page server did not start in 10 s")); }, 10000);
    server.stdout.on("data", (chunk) => {
      const m = String(chunk).match(/serving (http:\/\/\S+)/);
      if (!m) return;
      clearTimeout(timer);
      resolve({ url: m[1], stop: () => server.kill() });
    });
    server.on("exit", (code) => reject(new Error(`the page server stopped (${code})`)));
  });
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), "ferrowin-chromium-"));
  // puppeteer adds --headless itself (headless: true).
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`, "--autoplay-policy=user-gesture-required"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, protocolTimeout: 120000 });
  return { browser, close: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); } };
}

// A phone in portrait: 540 x 960 CSS pixels at a device pixel ratio of 2, with touch.
export async function openPage(browser, url, pixelRatio = 2) {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: pixelRatio, isMobile: true, hasTouch: true });
  const problems = [];
  page.on("pageerror", (e) => problems.push(String(e)));
  // The game's online services are not there in a test: their failed loads are no fault.
  page.on("console", (m) => {
    if (m.type() === "error" && !m.text().startsWith("Failed to load resource")) problems.push(m.text());
  });
  await page.goto(url, { waitUntil: "load" });
  return { page, problems };
}

export const nextFrames = (page, n = 1) => page.evaluate((n) => new Promise((done) => {
  const step = () => (n-- <= 0 ? done() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);

// The run report, or null while the game has not started.
export const report = (page) => page.evaluate(() => { try { return window.ferrowinReport(); } catch (e) { return null; } });

// Waits (in animation frames, at most `frames`) until `test(report)` holds; returns that report.
export async function waitFor(page, what, test, frames = 1800) {
  for (let i = 0; i < frames; i += 5) {
    const r = await report(page);
    if (r && test(r)) return r;
    await nextFrames(page, 5);
  }
  throw new Error(`timed out waiting for ${what}; last report: ${JSON.stringify(await report(page))}`);
}

// A canvas point (1080 x 1920 reference, as "x y") in page pixels.
async function pagePoint(page, text) {
  if (!text) return null;
  const [x, y] = text.split(" ").map(Number);
  return page.evaluate((x, y) => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left + x / 1080 * r.width, y: r.top + y / 1920 * r.height };
  }, x, y);
}

export const uiPoint = async (page, path) =>
  pagePoint(page, await page.evaluate((p) => UTF8ToString(Module.ccall("ferrowin_ui_point", "number", ["string"], [p])), path));
export const worldPoint = async (page, x, y) =>
  pagePoint(page, await page.evaluate((x, y) => UTF8ToString(Module._ferrowin_world_point(x, y)), x, y));

// A finger down and up on the UI object at `path` (waiting for it to be there).
export async function tap(page, path, frames = 600) {
  let at = null;
  for (let i = 0; i < frames && !at; i += 5) {
    at = await uiPoint(page, path);
    if (!at) await nextFrames(page, 5);
  }
  if (!at) throw new Error(`no "${path}" to tap`);
  await page.touchscreen.touchStart(at.x, at.y);
  await nextFrames(page, 2);
  await page.touchscreen.touchEnd();
  await nextFrames(page, 2);
}

// A finger drawn from one world point to another over `frames` frames.
export async function drag(page, from, to, frames) {
  const a = await worldPoint(page, from[0], from[1]);
  const b = await worldPoint(page, to[0], to[1]);
  if (!a || !b) throw new Error("no camera to drag in");
  await page.touchscreen.touchStart(a.x, a.y);
  for (let i = 1; i <= frames; ++i) {
    await nextFrames(page, 1);
    await page.touchscreen.touchMove(a.x + (b.x - a.x) * i / frames, a.y + (b.y - a.y) * i / frames);
  }
  await nextFrames(page, 1);
  await page.touchscreen.touchEnd();
}

// Plays a level's input script (data/levels/LevelN.solution.json) by touch.
export async function playScript(page, actions) {
  for (const action of actions) {
    if (action.tap) await tap(page, action.tap);
    else if (action.drag) await drag(page, action.drag.from, action.drag.to, action.drag.frames);
    else throw new Error(`the browser test plays taps and drags only: ${JSON.stringify(action)}`);
  }
}
