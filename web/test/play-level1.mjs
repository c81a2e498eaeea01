// make test-web: the browser build in headless Chromium, played as a player would by touch. The
// main menu comes up, the daily reward is claimed, Level 1 is chosen and won by its solution,
// and after a reload the progress, the coins and the claimed reward are still there.
// Screenshots: BUILD/test/menu.png, level.png, win.png, and desktop.png (a landscape window).
import { mkdirSync, readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { launch, nextFrames, openPage, playScript, serve, tap, waitFor } from "./game-page.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const build = resolve(process.argv[2] || join(root, "build-web"));
const shots = join(build, "test");
mkdirSync(shots, { recursive: true });
const solution = JSON.parse(readFileSync(join(root, "data/levels/Level1.solution.json"), "utf8"));

let passed = 0, failed = 0;
function check(what, ok, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${ok ? "" : ": " + detail}`);
  ok ? ++passed : ++failed;
}

const server = await serve(build, root);
const chromium = await launch();
try {
  const { page, problems } = await openPage(chromium.browser, server.url);
  const menu = await waitFor(page, "the main menu", (r) => r.scene === "MainMenu" && r.dailyRewards);
  check("the main menu comes up", menu.scene === "MainMenu");
  check("a daily reward is there to claim", menu.dailyRewards && menu.dailyRewards.availableReward > 0,
    JSON.stringify(menu.dailyRewards));
  const audioState = () =>
    page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
  await tap(page, "ClaimBtn");
  // (Headless Chromium lets audio start before a gesture too, so only the state after it is told.)
  const sound = await audioState();
  check("Web Audio runs after the first touch", sound === "running", sound);
  const claimed = await waitFor(page, "the claimed reward", (r) => r.coins > menu.coins);
  await tap(page, "RewardPanel/Container/OkBtn");
  await tap(page, "DailyRewardsWindow/Container/CloseBtn");
  await nextFrames(page, 20);
  await page.screenshot({ path: join(shots, "menu.png") });

  // A promo code typed as on a phone: the touch on the field focuses the page's text box (the
  // keyboard's way in), the keys arrive in the game's field once, and the box lets go with it.
  await tap(page, "PromoBtn");
  await tap(page, "PromoCodeWindow/Container/PromotionInput");
  const boxFocused = await page.evaluate(() => document.activeElement && document.activeElement.id === "typing");
  check("a touch on a text field opens the phone's keyboard (the page's text box takes the focus)", boxFocused);
  await page.keyboard.type("FERROX");
  await page.keyboard.press("Backspace");
  const typed = await waitFor(page, "the typed code", (r) => r.textField && r.textField.text.length >= 5, 120)
    .catch(() => null);
  check("typed keys reach the game's field once each", typed && typed.textField.text === "FERRO",
    JSON.stringify(typed && typed.textField));
  await tap(page, "PromoCodeWindow/Container/CloseBtn");
  await nextFrames(page, 20);
  const closed = await page.evaluate(() => document.activeElement && document.activeElement.id);
  check("the text box lets go when the field does", closed !== "typing", String(closed));

  await tap(page, "PlayBtn");
  await tap(page, "Level 1");
  await waitFor(page, "Level 1", (r) => r.scene === "Level1" && r.level);
  await tap(page, solution[0].tap);
  await nextFrames(page, 20);
  await page.screenshot({ path: join(shots, "level.png") });
  await playScript(page, solution.slice(1));
  const won = await waitFor(page, "the win", (r) => r.level && r.level.state === "Win");
  check("Level 1 is won by its solution, played by touch", won.level.state === "Win" && won.level.stars > 0,
    JSON.stringify(won.level));
  await nextFrames(page, 90);
  await page.screenshot({ path: join(shots, "win.png") });
  const before = await waitFor(page, "the report", () => true);

  await nextFrames(page, 30);  // the store's last write reaches IndexedDB
  await page.reload({ waitUntil: "load" });
  const after = await waitFor(page, "the main menu after a reload", (r) => r.scene === "MainMenu" && r.dailyRewards);
  check("the coins stay after a reload", after.coins === before.coins && after.coins === claimed.coins,
    `${claimed.coins} -> ${after.coins}`);
  check("the energy stays after a reload", after.energy.amount === before.energy.amount,
    `${before.energy.amount} -> ${after.energy.amount}`);
  check("the claimed reward cannot be claimed again", after.dailyRewards.availableReward === 0,
    JSON.stringify(after.dailyRewards));
  await tap(page, "DailyRewardsWindow/Container/CloseBtn");
  await tap(page, "PlayBtn");
  const selection = await waitFor(page, "the level selection", (r) => r.scene !== "MainMenu");
  check("the level selection opens", selection.scene !== "MainMenu");
  await page.evaluate(() => history.back());
  const back = await waitFor(page, "the main menu after the back gesture", (r) => r.scene === "MainMenu");
  check("the back gesture goes back as Esc does", back.scene === "MainMenu");

  // A phone's canvas has a pixel for each device pixel; a desktop browser's window letterboxes it.
  const canvasOf = () => page.evaluate(() => {
    const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
    return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, left: r.left, top: r.top };
  });
  const phone = await canvasOf();
  check("the canvas fills the portrait page at the device pixel ratio",
    phone.cssW === 540 && phone.cssH === 960 && phone.w === 1080 && phone.h === 1920, JSON.stringify(phone));
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
  await nextFrames(page, 10);
  const desktop = await canvasOf();
  await page.screenshot({ path: join(shots, "desktop.png") });
  check("a landscape window shows the canvas 9:16 in the middle",
    desktop.cssH === 720 && desktop.cssW === 405 && desktop.w === 405 && Math.abs(desktop.left - 437.5) <= 1,
    JSON.stringify(desktop));
  // Installed on a phone, the game starts without a network: the service worker has its files.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: "load" });
  const offline = await waitFor(page, "the main menu offline", (r) => r.scene === "MainMenu");
  check("the game starts offline from the service worker's cache", offline.coins === before.coins);
  await page.setOfflineMode(false);
  check("the page reports no errors", problems.length === 0, problems.join(" | "));
} catch (e) {
  check("the browser run", false, e.message);
  for (const p of await chromium.browser.pages()) await p.screenshot({ path: join(shots, "failure.png") }).catch(() => {});
} finally {
  await chromium.close();
  server.stop();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
