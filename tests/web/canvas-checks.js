// The canvas the game draws on: a context with only what the game needs, and whole frames
// drawn straight into it, with no copy of a finished frame after.
'use strict';

module.exports = ({check, expect, launch, newProfile, Game, phone, url}) => {
  check('the canvas is opaque, not kept, not smoothed, has depth, and frames are not copied onto it', async () => {
    const browser = await launch(newProfile());
    try {
      const results = [];
      for (const scale of ['1', '0.5']) {
        const page = await browser.newPage();
        // Counts copies between framebuffers, from before the game's first frame.
        await page.evaluateOnNewDocument(() => {
          window.framebufferCopies = 0;
          const blit = WebGL2RenderingContext.prototype.blitFramebuffer;
          WebGL2RenderingContext.prototype.blitFramebuffer = function (...args) {
            window.framebufferCopies++;
            return blit.apply(this, args);
          };
        });
        await page.setViewport(phone);
        const game = new Game(page);
        await page.goto(`${url}?args=--bot,--seconds,4,--stats,--render-scale,${scale}`, {waitUntil: 'load'});
        const stats = await game.stats(90);
        const seen = await page.evaluate(() => ({
          attributes: document.getElementById('canvas').getContext('webgl2').getContextAttributes(),
          copies: window.framebufferCopies,
        }));
        const a = seen.attributes;
        expect(a.depth && !a.alpha && !a.antialias && !a.preserveDrawingBuffer,
               `context attributes ${JSON.stringify(a)}`);
        expect(stats.frames > 30, `only ${stats.frames} frames at scale ${scale}`);
        expect(seen.copies === 0, `${seen.copies} framebuffer copies in ${stats.frames} frames at scale ${scale}`);
        results.push(`scale ${scale}: ${stats.frames} frames, ${stats.fps.toFixed(0)} fps`);
        await page.close();
      }
      return `depth on, alpha, antialias and preserveDrawingBuffer off, no copies (${results.join('; ')})`;
    } finally {
      await browser.close();
    }
  });
};
