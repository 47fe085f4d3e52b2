// The page around the game: sound after real taps, the pages for a browser without WebGL2,
// lost graphics and an ended game, the loading bar, installing, playing offline, a new
// build, full screen and the wake lock, and saves that survive a kill or a lost database.
'use strict';
const {spawn, execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

module.exports = ({check, expect, launch, newProfile, Game, phone, url, saveDir, workDir}) => {
  const site = process.env.WEB_SITE;
  const buildDir = process.env.BUILD_DIR;
  const repo = path.join(__dirname, '..', '..');

  async function messageShown(page) {
    return page.evaluate(() => {
      const m = document.getElementById('message');
      return m && !m.hidden ? document.getElementById('message-title').textContent : '';
    });
  }

  // Taps the page's message button with a real touch.
  async function tapMessageButton(page) {
    const box = await (await page.$('#message-button')).boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  }

  async function menuShown(page) {
    await page.waitForFunction(() => document.getElementById('loading').hidden, {timeout: 60000});
  }

  // Puts files in the game's data folder through one page load, copied to IndexedDB.
  async function writeDataFiles(browser, files) {
    const game = await Game.open(browser, ['--help']);
    await game.started();
    await game.page.evaluate((all) => {
      for (const [file, text] of Object.entries(all)) {
        Module.FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
        Module.FS.writeFile(file, text);
      }
      Module.persistFiles(true);
    }, files);
    await game.saved();
    await game.page.close();
  }

  async function serviceWorkerReady(page) {
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, {timeout: 60000});
  }

  check('sound starts after real touch taps, and again after the browser suspended it', async () => {
    const browser = await launch(newProfile());
    try {
      const page = await browser.newPage();
      await page.setViewport(phone);
      // This headless browser lets any page start audio; a phone's does not. The phone's rule,
      // from the browser's own user-activation state: audio starts suspended and resumes only
      // inside a gesture (touchend, pointerup, click, keydown; not touchstart).
      // Also counts the audio callbacks that filled their buffer with something not silent.
      await page.evaluateOnNewDocument(() => {
        const Real = window.AudioContext;
        window.AudioContext = window.webkitAudioContext = class extends Real {
          constructor(...args) {
            super(...args);
            super.suspend();
          }
          resume() {
            if (navigator.userActivation.isActive) return super.resume();
            return Promise.reject(new DOMException('audio needs a gesture', 'NotAllowedError'));
          }
        };
        window.audioFilled = 0;
        const create = AudioContext.prototype.createScriptProcessor;
        AudioContext.prototype.createScriptProcessor = function (...args) {
          const node = create.apply(this, args);
          let handler = null;
          Object.defineProperty(node, 'onaudioprocess', {
            get: () => handler,
            set: (f) => {
              handler = f;
              node.addEventListener('audioprocess', (e) => {
                f.call(node, e);
                if (e.outputBuffer.getChannelData(0).some((s) => s !== 0)) window.audioFilled++;
              });
            },
          });
          return node;
        };
      });
      const game = new Game(page);
      await page.goto(`${url}?args=--seconds,60`, {waitUntil: 'load'});
      await menuShown(page);
      const state = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
      expect(await state() === 'suspended', `before any tap the audio is ${await state()}`);
      for (let i = 0; i < 3; i++) {
        await page.touchscreen.tap(phone.width / 2, phone.height * 0.35);
        await sleep(300);
      }
      expect(await state() === 'running', `after three taps the audio is ${await state()}`);
      await page.waitForFunction(() => window.audioFilled > 0, {timeout: 15000}).catch(() => {});
      const filled = await page.evaluate(() => window.audioFilled);
      expect(filled > 0, 'the audio runs but no callback produced a sample');
      // Phones suspend the audio of a page sent to the background.
      await page.evaluate(() => Module.SDL2.audioContext.suspend());
      await page.touchscreen.tap(phone.width / 2, phone.height * 0.35);
      await sleep(300);
      expect(await state() === 'running', `a tap after a suspension left the audio ${await state()}`);
      expect(game.errors.length === 0, `page errors: ${game.errors.join(' | ')}`);
      return `running after real taps, ${filled} audio buffers with sound, running again after a suspension`;
    } finally {
      await browser.close();
    }
  });

  check('without WebGL2 the page says what is missing and downloads nothing more', async () => {
    const browser = await launch(newProfile());
    try {
      const page = await browser.newPage();
      await page.setViewport(phone);
      await page.evaluateOnNewDocument(() => {
        const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
        };
      });
      const asked = [];
      page.on('request', (r) => asked.push(r.url()));
      await page.goto(url, {waitUntil: 'load'});
      await sleep(1000);
      const title = await messageShown(page);
      const text = await page.evaluate(() => document.getElementById('message-text').textContent);
      expect(/cannot show/.test(title) && /WebGL 2/.test(text), `page shows "${title}": ${text}`);
      expect(!asked.some((u) => /bendrunner\.(wasm|data)/.test(u)), 'the game files were downloaded anyway');
      return `"${title}"`;
    } finally {
      await browser.close();
    }
  });

  check('lost graphics show a tap-to-reload page that brings the game back', async () => {
    const browser = await launch(newProfile());
    try {
      const game = await Game.open(browser, ['--seconds', '60']);
      await menuShown(game.page);
      await game.page.evaluate(() => Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context').loseContext());
      await game.page.waitForFunction(() => !document.getElementById('message').hidden, {timeout: 5000});
      const button = await game.page.evaluate(() => document.getElementById('message-button').textContent);
      expect(button === 'Tap to reload', `the button says "${button}"`);
      const reloaded = game.page.waitForNavigation({timeout: 20000});
      await tapMessageButton(game.page);
      await reloaded;
      await menuShown(game.page);
      expect(await messageShown(game.page) === '', 'the message is still shown after the reload');
      return `"${await game.page.title()}" back after "${button}"`;
    } finally {
      await browser.close();
    }
  });

  check('Quit then Yes says the game has ended and Play again starts a new one', async () => {
    const profile = newProfile();
    const browser = await launch(profile);
    try {
      const script = `${saveDir}/quit-script.txt`;
      await writeDataFiles(browser, {[script]: 'at 3 click OnQuitButtonClicked\nat 4 click OnQuitYesButtonClicked\n'});
      const game = await Game.open(browser, ['--script', script]);
      expect(await game.exitCode(60) === 0, 'the game did not end with 0');
      await game.page.waitForFunction(() => !document.getElementById('message').hidden, {timeout: 5000});
      const title = await messageShown(game.page);
      expect(title === 'The game has ended', `the page says "${title}"`);
      const reloaded = game.page.waitForNavigation({timeout: 20000});
      await tapMessageButton(game.page);
      await reloaded;
      await menuShown(game.page);
      return `"${title}", then a new game after "Play again"`;
    } finally {
      await browser.close();
    }
  });

  check('the loading bar counts every file and ends when the menu appears', async () => {
    const browser = await launch(newProfile());
    try {
      const page = await browser.newPage();
      await page.setViewport(phone);
      const cdp = await page.target().createCDPSession();
      await cdp.send('Network.emulateNetworkConditions',
                     {offline: false, latency: 50, downloadThroughput: 4e6 / 8, uploadThroughput: 4e6 / 8});
      await page.evaluateOnNewDocument(() => {
        window.barSeen = [];
        document.addEventListener('DOMContentLoaded', () => {
          const fill = document.getElementById('fill'), loading = document.getElementById('loading');
          const note = () => window.barSeen.push({width: parseFloat(fill.style.width) || 0, hidden: loading.hidden,
                                                  frames: typeof Module !== 'undefined' && Module.calledRun});
          new MutationObserver(note).observe(document.body, {attributes: true, subtree: true});
        });
      });
      await page.goto(`${url}?args=--seconds,30`, {waitUntil: 'load'});
      await menuShown(page);
      const seen = await page.evaluate(() => window.barSeen);
      const widths = seen.map((s) => s.width);
      expect(widths.every((w, i) => i === 0 || w >= widths[i - 1]), `the bar went back: ${widths.join(' ')}`);
      const downloading = widths.filter((w) => w > 0 && w < 85);
      expect(new Set(downloading).size >= 5, `only ${downloading.length} steps while downloading: ${widths.join(' ')}`);
      const full = seen.findIndex((s) => s.width >= 100);
      const hidden = seen.findIndex((s) => s.hidden);
      expect(full >= 0 && hidden === full, `full at step ${full}, hidden at step ${hidden}: it sat full`);
      expect(seen[hidden].frames, 'the bar went before the game had started');
      return `${new Set(downloading).size} steps while downloading, full when the menu appeared`;
    } finally {
      await browser.close();
    }
  });

  check('the page is installable and plays offline after the first visit', async () => {
    const browser = await launch(newProfile());
    try {
      let game = await Game.open(browser, ['--seconds', '60']);
      await menuShown(game.page);
      await serviceWorkerReady(game.page);
      const cdp = await game.page.target().createCDPSession();
      const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
      expect(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
      const manifest = await cdp.send('Page.getAppManifest');
      const icons = JSON.parse(manifest.data).icons.map((i) => i.sizes);
      await game.page.close();
      game = await Game.open(browser, ['--seconds', '1']);
      await serviceWorkerReady(game.page);
      await game.page.setOfflineMode(true);
      await game.page.goto(`${url}?args=--scene,GamePlay,--seconds,14,--stats`, {waitUntil: 'load'});
      const stats = await game.stats(90);
      expect(stats.distance > 5, `offline the run did not play: distance ${stats.distance}`);
      return `installable (icons ${icons.join(', ')}); offline a run covered ${stats.distance.toFixed(0)} m`;
    } finally {
      await browser.close();
    }
  });

  check('a new build on the server is used on the next load and the old copy is deleted', async () => {
    const deployed = path.join(workDir, 'deployed-site');
    const stage = (note) => execFileSync('/usr/bin/python3', [path.join(repo, 'web/stage-site.py'), buildDir, deployed,
                                                              '--note', note]);
    stage('first');
    const version = () => fs.readFileSync(path.join(deployed, 'version'), 'utf8').trim();
    const first = version();
    const server = spawn('/usr/bin/python3', [path.join(repo, 'web/serve.py'), deployed, '--port', '0'],
                         {stdio: ['ignore', 'pipe', 'ignore']});
    const browser = await launch(newProfile());
    try {
      const port = await new Promise((resolve) => server.stdout.on('data', (d) => {
        const m = /:(\d+)\//.exec(String(d));
        if (m) resolve(m[1]);
      }));
      const at = `http://127.0.0.1:${port}/index.html?args=--seconds,60`;
      const page = await browser.newPage();
      await page.setViewport(phone);
      await page.goto(at, {waitUntil: 'load'});
      await menuShown(page);
      await serviceWorkerReady(page);
      await page.waitForFunction((v) => caches.has('bendrunner-' + v), {timeout: 30000}, first);
      stage('second');
      const second = version();
      await page.goto(at, {waitUntil: 'load'});
      await menuShown(page);
      const running = await page.evaluate(() => bendrunnerBuild.version);
      expect(running === second, `the next load ran ${running}, the server has ${second} (was ${first})`);
      await page.waitForFunction((v) => caches.keys().then((k) => k.join() === 'bendrunner-' + v), {timeout: 30000}, second)
        .catch(async () => { throw new Error(`caches: ${await page.evaluate(() => caches.keys())}`); });
      return `${first} then ${second}; only the new build's cache is left`;
    } finally {
      await browser.close();
      server.kill();
    }
  });

  check('the first tap goes full screen and the screen stays awake only while a run plays', async () => {
    const browser = await launch(newProfile());
    try {
      const script = `${saveDir}/pause-script.txt`;
      await writeDataFiles(browser, {[script]: 'at 16 click OnPauseButtonClicked\n'});
      const game = await Game.open(browser, ['--scene', 'GamePlay', '--seconds', '40', '--script', script]);
      await menuShown(game.page);
      await game.page.touchscreen.tap(phone.width / 2, phone.height / 2);
      await game.page.waitForFunction(() => !!document.fullscreenElement, {timeout: 5000})
        .catch(() => { throw new Error('no full screen after the first tap'); });
      const held = () => game.page.evaluate(() => bendrunnerPage.wakeLockHeld);
      const before = await held();
      await game.page.waitForFunction(() => bendrunnerPage.wakeLockHeld, {timeout: 30000})
        .catch(() => { throw new Error(`no wake lock during the run; ${game.lines.filter((l) => /wake/.test(l)).join(' | ')}`); });
      await game.page.waitForFunction(() => !bendrunnerPage.wakeLockHeld, {timeout: 20000})
        .catch(() => { throw new Error('the wake lock was kept while paused'); });
      expect(!before, 'the wake lock was held before the run started');
      return 'full screen after one tap; wake lock taken for the run, released when paused';
    } finally {
      await browser.close();
    }
  });

  check('a killed browser keeps the coins of all but the last seconds, in few copies', async () => {
    const profile = newProfile();
    let browser = await launch(profile);
    let line;
    let copies;
    try {
      const game = await Game.open(browser, ['--bot', '--seconds', '60', '--data-dir', saveDir, '--stats-every', '1']);
      const periodic = () => game.lines.filter((l) => /^\{"frames":/.test(l)).map((l) => JSON.parse(l));
      await game.waitFor(/^\{"frames":.*"game_seconds":2[4-9]/, 120);
      copies = await game.page.evaluate(() => Module.savesPersisted);
      // What the store held 4 s before the kill must have been copied.
      line = periodic().slice(-5)[0];
      browser.process().kill('SIGKILL');
    } catch (e) {
      await browser.close();
      throw e;
    }
    expect(line.balance > 0, 'the bot earned no coins');
    expect(copies <= 24 / 2 + 3, `${copies} copies to IndexedDB in 24 s`);
    browser = await launch(profile);
    try {
      const game = await Game.open(browser, ['--seconds', '2', '--stats']);
      const after = await game.stats(60);
      expect(after.balance >= line.balance, `balance ${after.balance} after the kill, ${line.balance} four seconds before`);
      return `${copies} copies in 24 s; ${after.balance} coins after a kill (${line.balance} four seconds before it)`;
    } finally {
      await browser.close();
    }
  });

  check('a save the browser lost comes back from the backup copy, with a message', async () => {
    const profile = newProfile();
    let browser = await launch(profile);
    let first;
    try {
      const game = await Game.open(browser, ['--bot', '--seconds', '15', '--data-dir', saveDir, '--stats']);
      first = await game.stats(90);
      await game.exitCode(10);
      await game.saved();
      await sleep(500);  // the backup's own write follows the copy
    } finally {
      await browser.close();
    }
    expect(first.balance > 0, 'the bot earned no coins');
    browser = await launch(profile);
    try {
      // The game's database goes, as a browser clearing damaged storage does.
      const blank = await browser.newPage();
      await blank.goto(url.replace(/index\.html.*$/, 'manifest.webmanifest'));
      await blank.evaluate(() => new Promise((resolve, reject) => {
        const r = indexedDB.deleteDatabase('/data');
        r.onsuccess = resolve;
        r.onerror = reject;
        r.onblocked = () => reject(new Error('blocked'));
      }));
      await blank.close();
      const game = await Game.open(browser, ['--seconds', '3', '--stats']);
      const stats = await game.stats(60);
      expect(stats.balance === first.balance, `balance ${stats.balance} after the loss, ${first.balance} before`);
      expect(game.lines.some((l) => /restored the backup copy/.test(l)), 'no console line about the restore');
      const toast = await game.page.evaluate(() => !document.getElementById('toast').hidden &&
                                                   document.getElementById('toast').textContent);
      expect(toast && /restored/.test(toast), `the player was not told: ${toast}`);
      return `${stats.balance} coins back; told "${toast}"`;
    } finally {
      await browser.close();
    }
  });
};
