// Driven by bench/web-first-load: first visits on a throttled link, then a bot run's rate.
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [url, profiles, runs] = process.argv.slice(2);
const link = {offline: false, latency: 170, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8};
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

async function withBrowser(n, use) {
  const dir = path.join(profiles, `profile-${n}`);
  fs.rmSync(dir, {recursive: true, force: true});
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: dir,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  try {
    return await use(browser);
  } finally {
    await browser.close();
  }
}

// Bytes received (compressed, headers included) and milliseconds until the loading screen goes.
async function firstVisit(browser) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', link);
  let bytes = 0;
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  const start = Date.now();
  await page.goto(`${url}?args=--seconds,60`, {waitUntil: 'domcontentloaded'});
  await page.waitForFunction(() => document.getElementById('loading').hidden, {timeout: 120000, polling: 20});
  return {ms: Date.now() - start, bytes};
}

async function botRate(browser) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  const line = new Promise((resolve) => page.on('console', (m) => { if (/^\{"frames":/.test(m.text())) resolve(m.text()); }));
  await page.goto(`${url}?args=--bot,--seconds,20,--stats`);
  const stats = JSON.parse(await line);
  return stats.frames / (stats.wall_ms / 1000);
}

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];

(async () => {
  const visits = [];
  for (let i = 0; i < Number(runs); i++) visits.push(await withBrowser(i, firstVisit));
  const fps = await withBrowser('bot', botRate);
  const mb = median(visits.map((v) => v.bytes)) / 1e6;
  const s = median(visits.map((v) => v.ms)) / 1000;
  console.log(`first visit over 9 Mbit/s, 170 ms: ${mb.toFixed(2)} MB to the menu (goal <= 1.6), ` +
              `menu on screen after ${s.toFixed(2)} s (goal <= 3.0), median of ${runs}; ` +
              `bot run ${fps.toFixed(1)} frames a second`);
})().catch((e) => { console.error(e); process.exit(1); });
