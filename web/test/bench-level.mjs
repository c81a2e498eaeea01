// make bench-web: the heaviest shipped level played by its solution in headless Chromium (the
// page's own replay of the input script, one fixed 1/60 s game step a browser frame), reporting
// the time each frame spends in the game (p50, p99), the time between frames, and when the first
// frame was done. Usage: node bench-level.mjs BUILD [LEVEL] (default 9); BENCH_PIXEL_RATIO=1 for
// a page at one device pixel a CSS pixel (default 2, a phone's).
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { launch, openPage, serve, waitFor } from "./game-page.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const build = resolve(process.argv[2] || join(root, "build-web"));
const level = Number(process.argv[3] || 9);
const pixelRatio = Number(process.env.BENCH_PIXEL_RATIO || 2);

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p / 100 * sorted.length))];
};

const server = await serve(build, root);
const chromium = await launch();
let ok = false;
try {
  const args = `--scene Level${level} --input /data/levels/Level${level}.solution.json`;
  const { page } = await openPage(chromium.browser, `${server.url}?bench&args=${encodeURIComponent(args)}`, pixelRatio);
  const won = await waitFor(page, `the win of Level ${level}`, (r) => r.level && r.level.state === "Win", 7200);
  const t = await page.evaluate(() => window.ferrowinFrameTimes);
  const f = (x) => x.toFixed(2);
  console.log(`Level ${level} in the browser (540 x 960 page at pixel ratio ${pixelRatio}), ${t.busy.length} frames to the win ` +
    `(game frame ${won.frames}):`);
  console.log(`  game work a frame: p50 ${f(percentile(t.busy, 50))} ms, p99 ${f(percentile(t.busy, 99))} ms, ` +
    `max ${f(Math.max(...t.busy))} ms`);
  console.log(`  between frames:    p50 ${f(percentile(t.intervals, 50))} ms, p99 ${f(percentile(t.intervals, 99))} ms ` +
    `(${(1000 / percentile(t.intervals, 50)).toFixed(0)} fps at the median)`);
  console.log(`  first frame done ${f(t.firstFrameMs)} ms after the page opened`);
  ok = true;
} catch (e) {
  console.error(`bench-web: ${e.message}`);
} finally {
  await chromium.close();
  server.stop();
}
process.exit(ok ? 0 : 1);
