// Browser tests of the web build, in headless Chromium on SwiftShader (WebGL2 on the CPU).
// Each check loads the page with options in its address (?args=...) and reads the game's
// own console lines: the --stats JSON line, the --dump-ui line, the exit line.
//   node browser-tests.js URL WORKDIR [SCREENSHOT_DIR]
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [url, workDir, shotDir] = process.argv.slice(2);
const phone = {width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const saveDir = '/data/bendrunner';
let profiles = 0;
fs.mkdirSync(workDir, {recursive: true});

function newProfile() {
  const dir = path.join(workDir, `profile-${++profiles}`);
  fs.rmSync(dir, {recursive: true, force: true});
  return dir;
}

function launch(profile) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
}

// One page of the game: collects console lines and page errors; `exited` settles with
// the exit code once the game's frame loop has ended.
class Game {
  static async open(browser, args) {
    const page = await browser.newPage();
    await page.setViewport(phone);
    const game = new Game(page);
    await page.goto(`${url}?args=${args.join(',')}`, {waitUntil: 'load'});
    return game;
  }

  constructor(page) {
    this.page = page;
    this.lines = [];
    this.errors = [];
    this.waiters = [];
    page.on('console', (m) => this.line(m.text()));
    page.on('pageerror', (e) => this.errors.push(String(e && e.message || e)));
  }

  line(text) {
    this.lines.push(text);
    for (const w of this.waiters.slice()) if (w.test(text)) w.done(text);
  }

  // The first console line (seen or to come) that matches.
  waitFor(pattern, seconds) {
    const seen = this.lines.find((l) => pattern.test(l));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const w = {test: (l) => pattern.test(l), done: (l) => { clearTimeout(timer); this.waiters.splice(this.waiters.indexOf(w), 1); resolve(l); }};
      const timer = setTimeout(() => reject(new Error(`no console line like ${pattern} in ${seconds} s; errors: ${this.errors.join(' | ')}; last lines: ${this.lines.slice(-5).join(' | ')}`)), seconds * 1000);
      this.waiters.push(w);
    });
  }

  async exitCode(seconds) {
    const line = await this.waitFor(/^bendrunner: exited with code \d+$/, seconds);
    return Number(line.split(' ').pop());
  }

  async stats(seconds) {
    return JSON.parse(await this.waitFor(/^\{"frames":/, seconds));
  }

  // Waits until every write has been copied to IndexedDB.
  async saved() {
    await this.page.waitForFunction(() => typeof Module !== 'undefined' && !Module.savesPending(), {timeout: 20000});
  }

  async started() {
    await this.page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, {timeout: 60000});
  }
}

const checks = [];
function check(name, fn) { checks.push({name, fn}); }

function expect(ok, what) { if (!ok) throw new Error(what); }

check('a 20 s bot run prints its stats with no page error and a heap under 256 MB', async () => {
  const browser = await launch(newProfile());
  try {
    const game = await Game.open(browser, ['--bot', '--seconds', '20', '--stats']);
    const stats = await game.stats(120);
    expect(await game.exitCode(10) === 0, 'the game did not exit with 0');
    expect(game.errors.length === 0, `page errors: ${game.errors.join(' | ')}`);
    expect(stats.game_seconds >= 20, `ran ${stats.game_seconds} s`);
    expect(stats.distance > 50, `the bot covered only ${stats.distance} m`);
    expect(stats.peak_rss_mb < 256, `heap ${stats.peak_rss_mb} MB`);
    return `${stats.frames} frames, render ${stats.render_ms_per_frame.toFixed(1)} ms and simulation ` +
           `${stats.sim_ms_per_frame.toFixed(2)} ms per frame, frame p50 ${stats.frame_ms_p50.toFixed(1)} ms, ` +
           `heap ${stats.peak_rss_mb} MB, ${stats.distance.toFixed(0)} m, ${stats.coins} coins`;
  } finally {
    await browser.close();
  }
});

check('a second launch on the same profile shows the coins of the first', async () => {
  const profile = newProfile();
  let browser = await launch(profile);
  let first;
  try {
    const game = await Game.open(browser, ['--bot', '--seconds', '20', '--data-dir', saveDir, '--stats']);
    first = await game.stats(120);
    await game.exitCode(10);
    await game.saved();
  } finally {
    await browser.close();
  }
  expect(first.balance > 0, 'the bot earned no coins');
  browser = await launch(profile);
  try {
    const game = await Game.open(browser, ['--seconds', '2', '--stats']);
    const second = await game.stats(60);
    expect(second.balance === first.balance, `balance ${second.balance} after a restart, ${first.balance} before`);
    return `${first.balance} coins kept across a browser restart`;
  } finally {
    await browser.close();
  }
});

// The play button is found by name in the game's own UI dump, then tapped where it is.
check('a tap on PLAY starts a run', async () => {
  const browser = await launch(newProfile());
  try {
    let game = await Game.open(browser, ['--seconds', '3', '--dump-ui']);
    const ui = JSON.parse(await game.waitFor(/^\{"ui":/, 60)).ui;
    const play = ui.find((o) => o.name === 'OnPlayButtonClicked');
    expect(play, 'no OnPlayButtonClicked in the UI dump');
    const [x, y, w, h] = play.rect;  // frame pixels, from the top left
    const at = {x: (x + w / 2) / phone.deviceScaleFactor, y: (y + h / 2) / phone.deviceScaleFactor};
    await game.page.close();
    // After the tap the run's intro and count-down take about 10 s.
    game = await Game.open(browser, ['--seconds', '20', '--stats']);
    await game.started();
    await new Promise((r) => setTimeout(r, 3000));
    await game.page.touchscreen.tap(at.x, at.y);
    const stats = await game.stats(60);
    expect(stats.distance > 5, `no run after the tap at ${at.x},${at.y}: distance ${stats.distance}`);
    return `tapped (${at.x.toFixed(0)}, ${at.y.toFixed(0)}) CSS px; the runner ran ${stats.distance.toFixed(0)} m`;
  } finally {
    await browser.close();
  }
});

// +6 m/s² on the phone's x axis lowers its left edge: the runner keeps to the left.
check('device-motion tilt steers the runner to the matching side', async () => {
  const browser = await launch(newProfile());
  try {
    const sides = {};
    for (const x of [6, -6]) {
      // The run starts by itself after the intro and the count-down, about 10 s in.
      const game = await Game.open(browser, ['--scene', 'GamePlay', '--seconds', '12', '--stats']);
      await game.page.evaluate((ax) => setInterval(() => window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
        accelerationIncludingGravity: {x: ax, y: 0, z: 7.9}, interval: 16})), 16), x);
      const stats = await game.stats(60);
      expect(stats.distance > 5, `the run did not start: distance ${stats.distance}`);
      sides[x] = stats.runner_lateral;
      await game.page.close();
    }
    expect(sides[6] < -1, `tilted left the runner ended ${sides[6]} m to the right`);
    expect(sides[-6] > 1, `tilted right the runner ended ${sides[-6]} m to the right`);
    return `runner ${sides[6].toFixed(2)} m right of centre tilted left, ${sides[-6].toFixed(2)} m tilted right`;
  } finally {
    await browser.close();
  }
});

check('a damaged save starts a fresh game and the old file is kept', async () => {
  const profile = newProfile();
  const junk = 'this is not a save file\n'.repeat(100);
  let browser = await launch(profile);
  try {
    const game = await Game.open(browser, ['--help']);
    await game.started();
    await game.page.evaluate((dir, text) => {
      Module.FS.mkdirTree(dir);
      Module.FS.writeFile(dir + '/prefs.db', text);
      Module.persistFiles();
    }, saveDir, junk);
    await game.saved();
  } finally {
    await browser.close();
  }
  browser = await launch(profile);
  try {
    const game = await Game.open(browser, ['--seconds', '2', '--stats']);
    const stats = await game.stats(60);
    expect(stats.balance === 0, `balance ${stats.balance} from a damaged save`);
    const kept = await game.page.evaluate((dir) => Module.FS.readdir(dir)
      .filter((f) => f.startsWith('prefs.db.corrupt-'))
      .map((f) => Module.FS.readFile(dir + '/' + f, {encoding: 'utf8'})), saveDir);
    expect(kept.length === 1 && kept[0] === junk, `moved-aside files: ${kept.length}`);
    expect(game.errors.length === 0, `page errors: ${game.errors.join(' | ')}`);
    return 'moved aside as prefs.db.corrupt-<time>, fresh save started';
  } finally {
    await browser.close();
  }
});

check('the second load comes from the browser cache', async () => {
  const browser = await launch(newProfile());
  try {
    const fetched = {};
    for (const round of [1, 2]) {
      const page = await browser.newPage();
      await page.setViewport(phone);
      fetched[round] = 0;
      page.on('response', (r) => {
        const fromNetwork = !r.fromCache() && !r.fromServiceWorker() && r.status() === 200;
        if (/bendrunner\.(wasm|data|js)(\?|$)/.test(r.url()) && fromNetwork) fetched[round]++;
      });
      await page.goto(`${url}?args=--seconds,1`, {waitUntil: 'load'});
      await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, {timeout: 60000});
      await page.close();
    }
    expect(fetched[1] === 3, `first load fetched ${fetched[1]} of the 3 files`);
    expect(fetched[2] === 0, `second load fetched ${fetched[2]} files again`);
    return 'first load 3 files, second load none (the offline copy or the cache)';
  } finally {
    await browser.close();
  }
});

// Pictures of the menu and of a run, for comparing with the desktop's.
async function screenshots() {
  if (!shotDir) return;
  const browser = await launch(newProfile());
  try {
    for (const [name, args, wait] of [['web-menu', ['--seconds', '30'], 4000],
                                      ['web-run', ['--bot', '--seed', '1', '--seconds', '30'], 12000]]) {
      const game = await Game.open(browser, args);
      await game.started();
      await new Promise((r) => setTimeout(r, wait));
      await game.page.screenshot({path: path.join(shotDir, `${name}.png`)});
      await game.page.close();
    }
  } finally {
    await browser.close();
  }
}

// Further checks live beside this file, one subject a file (NAME-checks.js), each exporting a
// function that registers its checks with what this file shares.
for (const file of fs.readdirSync(__dirname).filter((f) => f.endsWith('-checks.js')).sort()) {
  require(path.join(__dirname, file))({check, expect, launch, newProfile, Game, phone, url, saveDir, workDir});
}

(async () => {
  let failed = 0;
  const only = process.env.WEB_TESTS ? new RegExp(process.env.WEB_TESTS) : null;
  for (const c of checks.filter((k) => !only || only.test(k.name))) {
    const start = Date.now();
    try {
      const note = await c.fn();
      console.log(`ok   ${c.name} (${((Date.now() - start) / 1000).toFixed(0)} s): ${note}`);
    } catch (e) {
      failed++;
      console.log(`FAIL ${c.name} (${((Date.now() - start) / 1000).toFixed(0)} s): ${e.message}`);
    }
  }
  await screenshots().catch((e) => console.log(`screenshots: ${e.message}`));
  const ran = checks.filter((k) => !only || only.test(k.name)).length;
  console.log(`web: ${ran - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
