// The browser build as a phone game: tilt in every orientation, controls clear of the notch,
// a pause when the page is hidden, gestures in place of keys, and the page as the advert host.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

module.exports = (t) => {
  const {check, expect, launch, newProfile, Game, url, saveDir, workDir} = t;
  const portrait = {width: 390, height: 844, deviceScaleFactor: 3, mobile: true};
  const landscape = {width: 844, height: 390, deviceScaleFactor: 3, mobile: true};

  // A page with the device's shape, rotation and notch set before the game loads.
  async function openAs(browser, args, {metrics = portrait, angle = 0, insets = null, touch = true, hostFile} = {}) {
    const page = await browser.newPage();
    const cdp = await page.target().createCDPSession();
    const type = angle === 0 ? 'portraitPrimary' : angle === 180 ? 'portraitSecondary'
      : angle === 90 ? 'landscapePrimary' : 'landscapeSecondary';
    await cdp.send('Emulation.setDeviceMetricsOverride', {...metrics, screenOrientation: {type, angle}});
    await cdp.send('Emulation.setTouchEmulationEnabled', touch ? {enabled: true, maxTouchPoints: 5} : {enabled: false});
    if (!touch) await cdp.send('Emulation.setEmitTouchEventsForMouse', {enabled: false});
    if (insets) await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets});
    if (hostFile) {
      // A portal's own page host in place of the default one: the one file it replaces
      // (past the offline copy, which would hand out the default one it keeps).
      await page.setBypassServiceWorker(true);
      await page.setRequestInterception(true);
      page.on('request', (r) => (/\/page-host\.js(\?|$)/.test(r.url())
        ? r.respond({status: 200, contentType: 'text/javascript', body: hostFile}) : r.continue()));
    }
    const game = new Game(page);
    await page.goto(`${url}?args=${args.join(',')}`, {waitUntil: 'load'});
    return game;
  }

  // Another tab in front hides the game's page, as switching apps does on a phone.
  async function hideFor(browser, game, ms) {
    const other = await browser.newPage();
    await other.bringToFront();
    const hidden = await game.page.evaluate(() => document.visibilityState);
    await sleep(ms);
    await other.close();
    await game.page.bringToFront();
    return hidden;
  }

  const uiOf = async (game, seconds) => JSON.parse(await game.waitFor(/^\{"ui":/, seconds)).ui;

  // Held sideways, the same tilt of the screen's left edge down keeps the runner left: the
  // phone's own axes carry it on x upright, on -y turned anticlockwise, on +y clockwise.
  check('tilt steers the same way in portrait, landscape-left and landscape-right', async () => {
    const browser = await launch(newProfile());
    try {
      const seen = [];
      for (const [name, metrics, angle, motion] of [['portrait', portrait, 0, {x: 6, y: 0}],
                                                    ['landscape-left', landscape, 90, {x: 0, y: -6}],
                                                    ['landscape-right', landscape, 270, {x: 0, y: 6}]]) {
        const game = await openAs(browser, ['--scene', 'GamePlay', '--seconds', '12', '--stats'],
                                  {metrics: {...metrics, deviceScaleFactor: 2}, angle});
        const reported = await game.page.evaluate(() => screen.orientation.angle);
        expect(reported === angle, `${name}: the page reports angle ${reported}`);
        await game.page.evaluate((m) => setInterval(() => window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
          accelerationIncludingGravity: {x: m.x, y: m.y, z: 7.9}, interval: 16})), 16), motion);
        const stats = await game.stats(60);
        expect(stats.distance > 5, `${name}: the run did not start`);
        expect(stats.runner_lateral < -1, `${name}: tilted left the runner ended ${stats.runner_lateral} m right`);
        seen.push(`${name} ${stats.runner_lateral.toFixed(1)} m`);
        await game.page.close();
      }
      return seen.join(', ');
    } finally {
      await browser.close();
    }
  });

  // Every control and text the game shows lies inside the safe area the page reports.
  check('controls and texts keep clear of an emulated notch, portrait and landscape', async () => {
    const browser = await launch(newProfile());
    try {
      const notes = [];
      for (const [name, metrics, insets] of [['portrait', portrait, {top: 47, right: 0, bottom: 34, left: 0}],
                                             ['landscape', landscape, {top: 0, right: 47, bottom: 21, left: 47}]]) {
        for (const scene of ['MainMenu', 'GamePlay']) {
          // Twelve seconds into a run its HUD is all up.
          const game = await openAs(browser, ['--scene', scene, '--seconds', scene === 'GamePlay' ? '12' : '3',
                                              '--dump-ui'], {metrics, insets});
          const ui = await uiOf(game, 60);
          const read = await game.page.evaluate(() => Module.safeAreaInsets);
          expect(read && read[0] === insets.top && read[1] === insets.right && read[3] === insets.left,
                 `${name}: the page read insets ${JSON.stringify(read)}`);
          const r = metrics.deviceScaleFactor;
          const safe = {x0: insets.left * r, y0: insets.top * r, x1: (metrics.width - insets.right) * r,
                        y1: (metrics.height - insets.bottom) * r};
          const shown = ui.filter((o) => 'interactable' in o || (o.text && o.text.length));
          const out = shown.filter((o) => {
            const [x, y, w, h] = o.rect;
            return x < safe.x0 - 1 || y < safe.y0 - 1 || x + w > safe.x1 + 1 || y + h > safe.y1 + 1;
          });
          expect(shown.length >= 3, `${name} ${scene}: only ${shown.length} controls and texts`);
          expect(out.length === 0, `${name} ${scene}: under the notch: ${out.map((o) => o.name).join(', ')}`);
          notes.push(`${name} ${scene} ${shown.length}`);
          await game.page.close();
        }
      }
      return `inside the safe area: ${notes.join(', ')}`;
    } finally {
      await browser.close();
    }
  });

  // The run starts about 10 s in; hidden at 11 s of game time, it must be paused on the
  // return, its game clock stopped, and the popup must tell a phone's player the gestures, a
  // desktop's the keys.
  check('a hidden page pauses the run; the pause popup lists gestures on a phone, keys on a desktop', async () => {
    const browser = await launch(newProfile());
    try {
      const notes = [];
      for (const touch of [true, false]) {
        const metrics = {...portrait, deviceScaleFactor: 2, mobile: touch};
        const game = await openAs(browser, ['--scene', 'GamePlay', '--seconds', '16', '--stats-every', '0.5',
                                            '--dump-ui'], {touch, metrics});
        const statsLines = () => game.lines.filter((l) => l.startsWith('{"frames":')).map((l) => JSON.parse(l));
        await game.waitFor(/^\{"frames":.*"game_seconds":(1[1-9]|[2-9]\d)/, 90);
        const hidden = await hideFor(browser, game, 3000);
        const atHide = statsLines().pop().game_seconds;
        expect(hidden === 'hidden', `the page was ${hidden} behind another tab`);
        expect(await game.exitCode(90) === 0, 'the game did not exit with 0');
        const last = statsLines().pop();
        const ui = await uiOf(game, 5);
        expect(ui.some((o) => o.name === 'resumeButtonClicked'), 'no pause popup after the return');
        expect(last.game_seconds - atHide < 1, `the game clock ran on from ${atHide} s to ${last.game_seconds} s`);
        const list = ui.find((o) => o.name === 'List' && o.text && o.text.includes('jump'));
        expect(list, 'no controls list on the pause popup');
        const gestures = list.text.includes('swipe up');
        const first = list.text.split('\n')[0];
        expect(gestures === touch, `${touch ? 'phone' : 'desktop'} shows: ${first}`);
        notes.push(`${touch ? 'phone' : 'desktop'}: paused at ${last.game_seconds.toFixed(1)} s, "${first}"`);
        await game.page.close();
      }
      return notes.join('; ');
    } finally {
      await browser.close();
    }
  });

  // ---- the page as the advert host ----

  // A save with 1000 coins, and the taps of a revive by video: seed 3 left alone crashes at
  // about 13 s; the offer's video button at 14.5 s, the prompt's Yes at 15.5 s.
  async function prepareRevive(browser) {
    const db = path.join(workDir, 'coins.db');
    fs.rmSync(db, {force: true});
    execFileSync('python3', ['-c', `import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.execute("CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value ANY NOT NULL) STRICT")
c.execute("INSERT INTO entries VALUES('coins', 0, 1000)")
c.commit()`, db]);
    const bytes = Array.from(fs.readFileSync(db));
    const game = await Game.open(browser, ['--help']);
    await game.started();
    await game.page.evaluate((dir, data) => {
      Module.FS.mkdirTree(dir);
      Module.FS.writeFile(dir + '/prefs.db', new Uint8Array(data));
      Module.FS.writeFile(dir + '/revive.txt', 'at 14.5 click RewardedBtnClick(0)\nat 15.5 click Button_Yes\n');
      Module.persistFiles();
    }, saveDir, bytes);
    await game.saved();
    await game.page.close();
  }

  const reviveArgs = (seconds) => ['--scene', 'GamePlay', '--seed', '3', '--seconds', String(seconds), '--ads', 'live',
                                   '--data-dir', saveDir, '--script', `${saveDir}/revive.txt`, '--stats'];

  check('a rewarded video through the default page host revives without coins; closed early it pays nothing', async () => {
    const notes = [];
    for (const watch of [true, false]) {
      const browser = await launch(newProfile());
      try {
        await prepareRevive(browser);
        const game = await openAs(browser, reviveArgs(26));
        await game.page.waitForSelector('#stand-in-advert', {visible: true, timeout: 60000});
        if (!watch) {
          await sleep(1500);
          await game.page.click('#stand-in-advert-close');
        }
        const stats = await game.stats(90);
        expect(game.errors.length === 0, `page errors: ${game.errors.join(' | ')}`);
        expect(stats.revives === (watch ? 1 : 0), `${stats.revives} revives`);
        expect(stats.balance === 1000 + stats.coins, `balance ${stats.balance} after ${stats.coins} coins of the run`);
        notes.push(`${watch ? 'watched' : 'closed early'}: ${stats.revives} revive, balance ${stats.balance}`);
      } finally {
        await browser.close();
      }
    }
    return notes.join('; ');
  });

  check('bendrunner.post refuses a message the game does not take', async () => {
    const browser = await launch(newProfile());
    try {
      const game = await openAs(browser, ['--seconds', '4', '--stats']);
      await game.started();
      await game.page.evaluate(() => {
        bendrunner.post('AdEmpty', 'GiveCoins', '1000');
        bendrunner.post('Nobody', 'SetAdTagToTrue', '');
        // An over-long answer to a video is a failure answer; any other over-long text is refused.
        bendrunner.post('AdModuleManager', 'SetEnableAD', 'x'.repeat(100000));
      });
      const refused = await Promise.all([/AdEmpty\.GiveCoins rejected: no such operation/,
                                         /Nobody\.SetAdTagToTrue rejected: no such object/,
                                         /SetEnableAD rejected: argument of \d+ bytes/]
        .map((p) => game.waitFor(p, 20)));
      const stats = await game.stats(30);
      expect(stats.balance === 0, `balance ${stats.balance}`);
      expect(game.errors.length === 0, `page errors: ${game.errors.join(' | ')}`);
      return refused.map((l) => l.replace(/^bendrunner: host message /, '')).join('; ');
    } finally {
      await browser.close();
    }
  });

  // A page host whose video never answers: a minute spent hidden must not count against the
  // game's 60 s wait, so on the return the game still waits rather than calling it failed.
  check('the 60 s wait for a video\'s answer counts only time with the page in front', async () => {
    const browser = await launch(newProfile());
    try {
      await prepareRevive(browser);
      const silent = 'window.bendrunnerHost = {calls: [], call: function (m, t) { this.calls.push(m); }};';
      const game = await openAs(browser, reviveArgs(40), {hostFile: silent});
      await game.page.waitForFunction(() => window.bendrunnerHost.calls.includes('ADShowReward'),
                                      {timeout: 60000, polling: 200});
      await sleep(5000);
      await hideFor(browser, game, 62000);
      await sleep(3000);
      const gaveUp = game.lines.find((l) => /no answer from the host/.test(l));
      expect(!gaveUp, `the game gave up on the return: ${gaveUp}`);
      const stats = await game.stats(60);
      expect(stats.revives === 0, `${stats.revives} revives with no answer`);
      return 'still waiting 8 s in front and 62 s hidden after the request';
    } finally {
      await browser.close();
    }
  });
};
