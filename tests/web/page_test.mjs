// The browser build in headless Chromium, driven as a player's browser would be: the page loads
// clean and draws the menu, a finger's tap reaches the level selection and starts the sound, a
// setting survives a reload, and a runner script ends on the desktop's summary line.
// Run by tools/web_test.sh, which serves the page and names it in IRONSHIFT_PAGE.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';

const require = createRequire(process.env.IRONSHIFT_PUPPETEER + '/');
const puppeteer = require('puppeteer-core');
const site = process.env.IRONSHIFT_PAGE;
const native = process.env.IRONSHIFT_NATIVE;
const repo = process.env.IRONSHIFT_REPO;

// The page lays the game's 1920x1080 reference layout over this whole viewport.
const viewport = { width: 1280, height: 720 };
const at = (x, y) => [x * viewport.width / 1920, y * viewport.height / 1080];

let browser;
before(async () => {
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           `--window-size=${viewport.width},${viewport.height}`],
  });
});
after(async () => { await browser?.close(); });

// A page in a browser profile of its own (its own saves), with what went wrong on it collected.
async function open(query = '') {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ ...viewport, hasTouch: true });
  const problems = [];
  const lines = [];
  page.on('console', (message) => {
    lines.push(message.text());
    if (message.type() === 'error') problems.push('console: ' + message.text());
  });
  page.on('pageerror', (error) => problems.push('page: ' + error.message));
  page.on('requestfailed', (request) => problems.push('request: ' + request.url()));
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`response ${response.status()}: ${response.url()}`);
  });
  const started = Date.now();
  await page.goto(site + query);
  return { page, context, problems, lines, started };
}

const screenOf = (state) => /screen=(\w+)/.exec(state ?? '')?.[1];

async function waitForScreen(page, screen, seconds) {
  await page.waitForFunction((wanted) => (window.ironshift.state() ?? '').includes(`screen=${wanted}`),
                             { timeout: seconds * 1000, polling: 50 }, screen);
}

async function waitForEnd(page, seconds) {
  await page.waitForFunction(() => window.ironshift.ended !== null,
                             { timeout: seconds * 1000, polling: 100 });
  return page.evaluate(() => ({ status: window.ironshift.ended, summary: window.ironshift.summary,
                                lines: window.ironshift.lines }));
}

// Mean colour of a rectangle of a screenshot (CSS pixels), and how many distinct colours it has.
async function colours(page, [left, top, width, height]) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data, rect) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(...rect).data;
    const sum = [0, 0, 0];
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4) {
      for (let c = 0; c < 3; ++c) sum[c] += pixels[i + c];
      seen.add((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3));
    }
    const count = pixels.length / 4;
    return { mean: sum.map((s) => s / count), distinct: seen.size };
  }, png, [left, top, width, height]);
}

test('the page loads with no error and draws the main menu', async () => {
  const { page, context, problems, started } = await open();
  await waitForScreen(page, 'main_menu', 20);
  console.log(`main menu after ${Date.now() - started} ms from navigation`);
  await page.waitForFunction(() => window.ironshift.lines.length > 0, { timeout: 5000 });
  await new Promise((resolve) => setTimeout(resolve, 500)); // a few drawn frames
  const whole = await colours(page, [0, 0, viewport.width, viewport.height]);
  assert.ok(whole.distinct > 50, `a blank page: ${whole.distinct} colours`);
  // The Settings control (60,900 to 180,1020 on the reference layout) is drawn blue.
  const [x0, y0] = at(70, 910);
  const [x1, y1] = at(170, 1010);
  const settings = await colours(page, [x0, y0, x1 - x0, y1 - y0]);
  assert.ok(settings.mean[2] > settings.mean[0] + 15,
            `the Settings control is not blue: mean ${settings.mean.map(Math.round)}`);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a tap on Play reaches the level selection, and the first touch starts the sound', async () => {
  const { page, context, problems } = await open();
  await waitForScreen(page, 'main_menu', 20);
  const running = () => page.evaluate(() => window.ironshift.audio.map((c) => c.state));
  // Headless Chromium lets sound start untouched, whatever its autoplay flag says: hold it as
  // a phone's browser does until the first touch.
  await page.evaluate(() => Promise.all(window.ironshift.audio.map((c) => c.suspend())));
  assert.ok(!(await running()).includes('running'), 'sound ran before any touch');
  // The first start asks for consent over the welcome bonus, which covers the menu until its
  // Claim is tapped.
  await new Promise((resolve) => setTimeout(resolve, 1500)); // the question comes up in a second
  await page.touchscreen.tap(...at(740, 615));
  await page.touchscreen.tap(...at(960, 780));
  await page.waitForFunction(() => (window.ironshift.state() ?? '').includes('coins=1000'),
                             { timeout: 5000 });
  await page.touchscreen.tap(...at(960, 510));
  await waitForScreen(page, 'level_selection', 5);
  assert.ok((await running()).includes('running'), `sound is not running: ${await running()}`);
  // The menu's music was asked for before the sound could start, and plays now.
  const music = await page.evaluate(() => Object.values(AL.currentCtx.sources)
    .some((source) => source.state === 0x1012 /* AL_PLAYING */ && source.looping));
  assert.ok(music, 'no looping music source is playing');
  assert.deepEqual(problems, []);
  await context.close();
});

test('a volume set in the page is still set after a reload', async () => {
  const { page, context, problems } = await open('?script=web_set_music&keep');
  const set = await waitForEnd(page, 30);
  assert.equal(set.status, 0, set.lines.join('\n'));
  await page.waitForFunction(() => Module.savesPending === 0, { timeout: 5000, polling: 50 });
  await page.goto(site + '?script=web_saved_music&keep');
  const read = await waitForEnd(page, 30);
  assert.equal(read.status, 0, read.lines.join('\n'));
  assert.deepEqual(problems, []);
  await context.close();
});

test('a runner script in the page ends on the same summary line as on the desktop', async () => {
  const script = 'touch_main_menu';
  const desktop = execFileSync(native, ['--headless', '--save', ':memory:', '--script',
                                        `${repo}/tests/scripts/${script}.txt`],
                               { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] })
    .split('\n').find((line) => line.startsWith('summary: '));
  assert.ok(desktop, 'the desktop build printed no summary');
  const { page, context, problems } = await open(`?script=${script}`);
  const run = await waitForEnd(page, 60);
  assert.equal(run.status, 0, run.lines.join('\n'));
  assert.equal(run.summary, desktop);
  assert.deepEqual(problems, []);
  await context.close();
});
