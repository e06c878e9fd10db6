// Plays the browser build the way a phone player does: a landscape phone screen in headless
// Chromium (Debian's, driven over the DevTools protocol), real touch events, a reload and a
// second tab to prove the progress is saved, and the frame times while the reels turn.
//
//   node tests/web/phone-test.mjs SITE_DIR SHOTS_DIR
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [siteDir = 'build-web', shotsDir = 'build-web-shots'] = process.argv.slice(2);
const chromium = process.env.CHROMIUM || ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find(p => fs.existsSync(p));
const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const door = 'Machine_FruitFiesta';

let passed = 0, failed = 0;
function check(ok, what, detail = '') {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ' — ' + detail : ''}`);
  return ok;
}

// A static server on a free loopback port; wasm must come as application/wasm to stream.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const root = path.resolve(siteDir);
// The first visit's data file is held back until the loading screen has been seen, as on a
// slow phone connection.
let releaseData;
const dataHeld = new Promise(resolve => { releaseData = resolve; });
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(root, name === '/' ? 'index.html' : name);
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  const send = () => {
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  };
  if (path.extname(file) === '.data') dataHeld.then(send); else send();
});
await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

fs.mkdirSync(shotsDir, { recursive: true });
for (const old of fs.readdirSync(shotsDir)) if (old.endsWith('.png')) fs.rmSync(path.join(shotsDir, old));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vexo-web-'));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
         // As on a phone: no sound until the player has touched the page.
         '--autoplay-policy=document-user-activation-required'],
});

// Puppeteer's own evaluate counts as a user gesture, which would let the sound start before any
// touch; until the first tap the page is read through the protocol without one.
async function quietly(page, expression) {
  const session = await page.createCDPSession();
  const { result, exceptionDetails } = await session.send('Runtime.evaluate',
    { expression, returnByValue: true, awaitPromise: true, userGesture: false });
  await session.detach();
  if (exceptionDetails) throw new Error(exceptionDetails.text);
  return result.value;
}
const ask = (page, fn, ...args) => page.evaluate((f, a) => Module['_' + f](...a), fn, args);
const state = page => page.evaluate(() => JSON.parse(UTF8ToString(Module._vexo_state())));
const coins = async page => (await state(page)).coins;
const audioState = page => quietly(page, 'Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state');
const sleep = ms => new Promise(r => setTimeout(r, ms));

async function waitFor(test, what, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (await test()) return true;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}`);
}

const problems = [];
async function open(page) {
  await page.emulate({
    viewport: phone,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36',
  });
  page.on('pageerror', e => problems.push(String(e)));
  page.on('console', m => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('response', r => { if (r.status() >= 400) problems.push(`${r.status()} for ${r.url()}`); });
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  if (!loadingSeen) {
    loadingSeen = true;
    const loading = await quietly(page, `(() => {
      const l = document.getElementById('loading');
      return { shown: getComputedStyle(l).opacity === '1' && !window.vexoReady, text: l.innerText };
    })()`);
    check(loading.shown, 'a loading screen shows while the data loads', JSON.stringify(loading.text));
    await page.screenshot({ path: path.join(shotsDir, 'loading.png') });
    releaseData();
  }
  await ready(page);
}
let loadingSeen = false;
const ready = page => waitFor(() => quietly(page, 'window.vexoReady === true'), 'the game to start', 120);

// Game touch coordinates → CSS pixels of the letterboxed canvas.
async function toPage(page, logical) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  // The game's screen turns with the page.
  const [logicalW, logicalH] = (await page.evaluate(() => UTF8ToString(ccall('vexo_screen_size', 'number', [], []))))
    .split(',').map(Number);
  const scale = Math.min(box.w / logicalW, box.h / logicalH);
  return {
    x: box.x + (box.w - logicalW * scale) / 2 + logical.x * scale,
    y: box.y + (box.h - logicalH * scale) / 2 + logical.y * scale,
  };
}

// The colour the player sees at a point of the page, read from a screenshot of what is on screen.
// A clipped shot otherwise draws the page again beyond the viewport, where the canvas's last frame
// may already be gone and only the black page shows.
async function colourAt(page, at) {
  const shot = await page.screenshot({ encoding: 'base64', captureBeyondViewport: false,
                                       clip: { x: at.x, y: at.y, width: 1, height: 1 } });
  return page.evaluate(async png => {
    const picture = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    canvas.getContext('2d').drawImage(picture, 0, 0);
    return Array.from(canvas.getContext('2d').getImageData(0, 0, 1, 1).data.slice(0, 3));
  }, shot);
}
const hexColour = hex => [1, 3, 5].map(i => parseInt(hex.slice(i, i + 2), 16));
const machineTheme = JSON.parse(fs.readFileSync(new URL('../../data/machines/fruit_fiesta.json', import.meta.url))).theme;

async function locate(page, name) {
  const text = await page.evaluate(n => UTF8ToString(ccall('vexo_tap_point', 'number', ['string'], [n])), name);
  if (text.startsWith('!')) throw new Error(text.slice(1));
  const [x, y] = text.split(',').map(Number);
  return toPage(page, { x, y });
}

// A player's answer to the window on top (a big win, a message): the first of these it offers.
const answers = ['Collect', 'Yes', 'Cancel', 'No', 'Close'];
async function answerPopup(page) {
  const { popups } = await state(page);
  if (popups.length === 0) return false;
  for (const name of answers) {
    const at = await locate(page, name).catch(() => null);
    if (at) {
      await page.touchscreen.tap(at.x, at.y);
      await sleep(500);
      return true;
    }
  }
  return false; // a window that closes by itself
}

// Taps a button as a player would: once it is on screen, answering first whatever window comes
// up over it.
async function tap(page, name) {
  for (let tries = 0; ; tries++) {
    try {
      const at = await locate(page, name);
      await page.touchscreen.tap(at.x, at.y);
      return;
    } catch (e) {
      if (tries >= 20) throw e;
      if (!/is covered by/.test(e.message) || !(await answerPopup(page))) await sleep(500);
    }
  }
}

async function enterMachine(page) {
  await tap(page, door);
  await waitFor(async () => (await ask(page, 'vexo_machine_state')) >= 0, `the ${door} machine`);
  await sleep(600); // the fade into the machine
}

// Lets the machine come to rest: no spin or win show, and the balance unchanged for a second.
async function settledCoins(page) {
  let last = null, since = Date.now();
  await waitFor(async () => {
    if (await ask(page, 'vexo_machine_state') >= 0) await answerPopup(page);
    const now = await coins(page);
    const machine = await ask(page, 'vexo_machine_state');
    if (now !== last || machine > 0) { last = now; since = Date.now(); }
    return Date.now() - since > 1000;
  }, 'the machine to come to rest', 180); // drawn in software, a frame can take a third of a second
  return last;
}

const percentile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};

let frames = null;
let page = null;
try {
  page = await browser.newPage();
  await open(page);

  const layout = await quietly(page, `(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { cssW: r.width, cssH: r.height, pixelW: c.width, pixelH: c.height,
             loadingHidden: document.getElementById('loading').classList.contains('done') };
  })()`);
  check(layout.cssW === phone.width && layout.cssH === phone.height, 'the canvas fills the phone screen',
        `${layout.cssW}×${layout.cssH} CSS px`);
  check(layout.pixelW === phone.width * 3 && layout.pixelH === phone.height * 3, 'the canvas draws at the device scale',
        `${layout.pixelW}×${layout.pixelH} px`);
  check(layout.loadingHidden, 'the loading screen is gone once the game runs');
  check(await audioState(page) === 'suspended', 'no sound before the first touch', await audioState(page));

  // A pinch and a swipe, as a phone's own gestures, must leave the page where it is (made on the
  // bar beside the picture, where they touch nothing of the game's).
  const cdp = await page.createCDPSession();
  await cdp.send('Input.synthesizePinchGesture', { x: 40, y: 195, scaleFactor: 2.5, gestureSourceType: 'touch' });
  await cdp.send('Input.synthesizeScrollGesture', { x: 40, y: 300, yDistance: -200, xDistance: 30, gestureSourceType: 'touch' });
  const still = await page.evaluate(() => ({ zoom: visualViewport.scale, x: scrollX, y: scrollY,
                                             w: document.documentElement.scrollWidth, h: document.documentElement.scrollHeight }));
  check(still.zoom === 1 && still.x === 0 && still.y === 0 && still.w <= phone.width && still.h <= phone.height,
        'pinching and swiping neither zoom nor scroll the page', JSON.stringify(still));

  // A first visit: the daily bonus waits in the lobby; collecting it is the first tap.
  const bonusShown = await waitFor(async () => (await state(page)).popups.includes('DailyRewardWindow'), 'the daily bonus', 10)
    .catch(() => false);
  const first = await state(page);
  check(bonusShown, 'the lobby opens with the daily bonus', JSON.stringify(first.popups));
  await page.screenshot({ path: path.join(shotsDir, 'lobby-daily-bonus.png') });
  await tap(page, 'DailyRewardCollect');
  await waitFor(async () => !(await state(page)).popups.includes('DailyRewardWindow'), 'the daily bonus to close', 10);
  check(await audioState(page) === 'running', 'the first tap starts the sound');
  const collected = await settledCoins(page);
  check(collected > first.coins, 'the daily bonus is paid', `${first.coins} → ${collected}`);
  await page.screenshot({ path: path.join(shotsDir, 'lobby.png') });

  const lobby = (await state(page)).scene;
  await enterMachine(page);
  check((await state(page)).scene !== lobby, 'a tap on a machine card opens the machine', (await state(page)).scene);
  const coinsBefore = await settledCoins(page); // and the lines shown on arrival are gone
  await page.screenshot({ path: path.join(shotsDir, 'machine.png') });
  // The machine's art is drawn in its own colours: the middle of the spin button is its accent.
  const seen = await colourAt(page, await locate(page, 'SpinButton')), accent = hexColour(machineTheme.accentColor);
  check(Math.hypot(...seen.map((c, i) => c - accent[i])) <= 96, 'the spin button wears the machine\'s accent colour',
        `${seen} against ${accent}`);

  check(coinsBefore > 0, 'the machine shows a balance', `${coinsBefore} coins`);
  await tap(page, 'SpinButton');
  await waitFor(async () => (await ask(page, 'vexo_machine_state')) === 1, 'the spin to start', 5);
  const coinsDuring = await coins(page);
  check(coinsDuring < coinsBefore, 'a tap on spin takes the bet', `${coinsBefore} → ${coinsDuring}`);
  await sleep(400);
  await page.screenshot({ path: path.join(shotsDir, 'spinning.png') });
  const coinsAfter = await settledCoins(page);
  check(coinsAfter >= coinsDuring, 'the spin ends and pays what it won', `${coinsDuring} → ${coinsAfter}`);

  // Two fingers: the touch pad follows the first, so a second one tapping elsewhere while the
  // first holds spin neither steals nor cancels its press.
  const spinAt = await locate(page, 'SpinButton');
  const aside = await toPage(page, { x: 80, y: 360 });
  const holding = await page.touchscreen.touchStart(spinAt.x, spinAt.y);
  const other = await page.touchscreen.touchStart(aside.x, aside.y);
  await other.end();
  await holding.end();
  await waitFor(async () => (await ask(page, 'vexo_machine_state')) === 1, 'a spin from the first finger', 5)
    .then(() => check(true, 'a second finger leaves the first one\'s press alone'),
          e => check(false, 'a second finger leaves the first one\'s press alone', e.message));
  await settledCoins(page);

  // Frame times over five seconds of turning reels: auto play keeps them going.
  await tap(page, 'AutoButton'); // asks how long to play first
  await tap(page, 'AutoStart');
  await waitFor(async () => (await ask(page, 'vexo_machine_state')) === 1, 'auto play to spin', 5);
  frames = await page.evaluate(() => new Promise(resolve => {
    const times = [], work = [];
    let last = performance.now(), spinningFrames = 0;
    const end = last + 5000;
    function frame(now) {
      times.push(now - last);
      work.push(Module._vexo_frame_work_ms());
      last = now;
      if (Module._vexo_machine_state() === 1) spinningFrames++;
      if (now < end) requestAnimationFrame(frame); else resolve({ times, work, spinningFrames });
    }
    requestAnimationFrame(frame);
  }));
  await tap(page, 'SpinButton'); // in auto mode spin is the stop button
  check(frames.spinningFrames > frames.times.length * 0.5, 'the reels turn while frame times are taken',
        `${frames.spinningFrames} of ${frames.times.length} frames`);

  const coinsSaved = await settledCoins(page);
  await waitFor(() => page.evaluate(() => !Module.vexoSaving()), 'the copy to IndexedDB', 10);
  await page.reload({ waitUntil: 'load' });
  await ready(page);
  await sleep(4000); // the lobby would have opened the daily bonus by now
  const back = await state(page);
  check(!back.popups.includes('DailyRewardWindow') && back.daily_reward_day === -1,
        'back the same day, the daily bonus waits for tomorrow', JSON.stringify(back));
  await enterMachine(page);
  check(await coins(page) === coinsSaved, 'a reload keeps the coins',
        `${coinsSaved} → ${await coins(page)}`);

  // Portrait: the machine laid out upright.
  await page.setViewport({ ...phone, width: phone.height, height: phone.width, isLandscape: false });
  let portrait = null;
  await waitFor(async () => {
    portrait = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { w: r.width, h: r.height, pw: c.width, ph: c.height };
    });
    return portrait.pw === phone.height * 3 && portrait.ph === phone.width * 3;
  }, 'the canvas to follow', 5).catch(() => {});
  check(portrait.w === phone.height && portrait.h === phone.width && portrait.pw === phone.height * 3 &&
        portrait.ph === phone.width * 3, 'turned upright the canvas follows', JSON.stringify(portrait));
  await sleep(300);
  await page.screenshot({ path: path.join(shotsDir, 'portrait.png') });
  const spinUpright = await locate(page, 'SpinButton');
  // Upright the panel stands under the reels with the spin button in its middle.
  check(spinUpright.y > phone.width / 2 && Math.abs(spinUpright.x - phone.height / 2) < phone.height / 10,
        'upright, spin sits in the middle of the panel under the reels',
        `${spinUpright.x.toFixed(0)},${spinUpright.y.toFixed(0)} CSS px`);
  await tap(page, 'SpinButton');
  await waitFor(async () => (await ask(page, 'vexo_machine_state')) === 1, 'an upright spin', 5)
    .then(() => check(true, 'upright, a tap on spin spins'), e => check(false, 'upright, a tap on spin spins', e.message));

  // A second tab sees the same progress and takes over; the first stops, and takes the game
  // back when asked.
  const coinsUpright = await settledCoins(page);
  await waitFor(() => page.evaluate(() => !Module.vexoSaving()), 'the copy to IndexedDB', 10);
  const second = await browser.newPage();
  await open(second);
  await enterMachine(second);
  check(await coins(second) === coinsUpright, 'a new tab sees the same progress',
        `${await coins(second)}`);
  await second.screenshot({ path: path.join(shotsDir, 'second-tab.png') });
  const stopped = page => page.evaluate(() => document.getElementById('loading').classList.contains('elsewhere'));
  await waitFor(() => stopped(page), 'the first tab to stop', 5)
    .then(() => check(true, 'the first tab stops while the second plays'),
          e => check(false, 'the first tab stops while the second plays', e.message));
  await sleep(400); // the notice fades in
  await page.screenshot({ path: path.join(shotsDir, 'other-tab-playing.png') });
  await page.bringToFront();
  const playHere = await page.$('#elsewhere');
  const box = await playHere.boundingBox();
  await Promise.all([page.waitForNavigation(), page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2)]);
  await ready(page);
  await waitFor(() => stopped(second), 'the second tab to stop', 5)
    .then(() => check(true, '"Play here" brings the game back to the first tab'),
          e => check(false, '"Play here" brings the game back to the first tab', e.message));
  await second.close();

  check(problems.length === 0, 'no page errors', problems.slice(0, 3).join(' | '));
} catch (e) {
  check(false, 'the browser test ran to its end', e.stack || String(e));
  if (page) await page.screenshot({ path: path.join(shotsDir, 'failure.png') }).catch(() => {});
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

if (frames) {
  const median = percentile(frames.times, 0.5), p99 = percentile(frames.times, 0.99);
  console.log(`frame times over 5 s of spinning: median ${median.toFixed(1)} ms (${(1000 / median).toFixed(0)} fps), ` +
              `p99 ${p99.toFixed(1)} ms, ${frames.times.length} frames; the game's own share: ` +
              `median ${percentile(frames.work, 0.5).toFixed(1)} ms, p99 ${percentile(frames.work, 0.99).toFixed(1)} ms`);
}
console.log(`screenshots in ${shotsDir}/`);
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
