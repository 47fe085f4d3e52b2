// The page hands the browser's first preferred language to the game, and speaks it itself.
module.exports = function ({check, expect, launch, newProfile, Game, phone, url}) {
  // The menu's play button, as the game dumps it, with the page's languages set to these.
  async function playCaption(browser, languages) {
    const page = await browser.newPage();
    await page.setViewport(phone);
    await page.evaluateOnNewDocument((list) => {
      Object.defineProperty(navigator, 'languages', {get: () => list});
    }, languages);
    const game = new Game(page);
    await page.goto(`${url}?args=--seconds,2,--dump-ui`, {waitUntil: 'load'});
    const ui = JSON.parse(await game.waitFor(/^\{"ui":/, 60)).ui;
    const caption = ui.find((o) => o.name === 'Caption' && o.text && ui.some((p) => p.name === 'OnPlayButtonClicked' &&
      o.rect[0] >= p.rect[0] && o.rect[0] + o.rect[2] <= p.rect[0] + p.rect[2] && o.rect[1] >= p.rect[1] &&
      o.rect[1] + o.rect[3] <= p.rect[1] + p.rect[3]));
    const lang = await page.evaluate(() => document.documentElement.lang);
    await page.close();
    return `${caption ? caption.text : '(none)'} ${lang}`;
  }

  check('the game speaks the browser\'s language: Chinese for zh-CN, English for en-GB and for de-DE', async () => {
    const browser = await launch(newProfile());
    try {
      const zh = await playCaption(browser, ['zh-CN', 'en']);
      const en = await playCaption(browser, ['en-GB']);
      const de = await playCaption(browser, ['de-DE', 'zh-CN']);
      expect(zh === '开始 zh-CN', `zh-CN shows "${zh}"`);
      expect(en === 'PLAY en', `en-GB shows "${en}"`);
      expect(de === 'PLAY en', `de-DE shows "${de}"`);
      return `play button: "${zh}", "${en}", "${de}"`;
    } finally {
      await browser.close();
    }
  });
};
