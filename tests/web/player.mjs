// Plays the page the way a person does, through the page's own window.shrinkfall:
// its state and frame count, where a named object lies on the 540 x 960 design screen
// and what text it shows. Taps are real mouse clicks on the canvas.
import path from 'node:path';

const kFirstFrameTimeoutMs = 30000;

export class Player {
  constructor(page, log, shots) {
    this.page = page;
    this.log = log;
    this.shots = shots;
  }

  async open(url) {
    // The time of the first frame, from the start of the navigation, recorded by the
    // page itself (checked once every animation frame).
    await this.page.addInitScript(() => {
      const check = () => {
        const game = window.shrinkfall;
        if (game && game.state === 'running') window.shrinkfallTestFirstFrameAt = performance.now();
        else requestAnimationFrame(check);
      };
      requestAnimationFrame(check);
    });
    await this.page.goto(url, { waitUntil: 'load' });
  }

  async reload() {
    await this.page.reload({ waitUntil: 'load' });
  }

  /// Waits until the game has drawn a frame; fails at once when the page says it
  /// cannot start.
  async waitForFirstFrame() {
    const deadline = Date.now() + kFirstFrameTimeoutMs;
    for (;;) {
      const s = await this.page.evaluate(() => {
        const game = window.shrinkfall;
        return game ? { state: game.state, message: game.message || '' } : null;
      });
      if (!s) throw new Error(`the page has no window.shrinkfall: not the browser build's own page\n${this.log.tail()}`);
      if (s.state === 'running') return;
      if (s.state === 'error' || s.state === 'busy' || s.state === 'ended')
        throw new Error(`the page did not start the game: ${s.state}: ${s.message}\n${this.log.tail()}`);
      if (Date.now() > deadline) {
        await this.screenshot('no-first-frame.png').catch(() => {});
        throw new Error(`no frame drawn within ${kFirstFrameTimeoutMs} ms (page state: ${s.state})\n${this.log.tail()}`);
      }
      await this.page.waitForTimeout(50);
    }
  }

  async firstFrameMs() {
    return Math.round(await this.page.evaluate(() => window.shrinkfallTestFirstFrameAt));
  }

  /// The text a named label shows (null when there is no such label).
  async text(objectPath) {
    return this.page.evaluate((p) => window.shrinkfall.text(p), objectPath);
  }

  /// Whether a named object is on the screen now.
  async isShown(objectPath) {
    return (await this.page.evaluate((p) => window.shrinkfall.where(p), objectPath)) !== null;
  }

  async waitUntilShown(objectPath, timeoutMs) {
    const deadline = Date.now() + timeoutMs;
    while (!(await this.isShown(objectPath))) {
      if (Date.now() > deadline) throw new Error(`${objectPath} is not on the screen after ${timeoutMs} ms\n${this.log.tail()}`);
      await this.page.waitForTimeout(50);
    }
  }

  /// Clicks the centre of a named object once it is on the screen.
  async tapObject(objectPath, timeoutMs = 10000) {
    const deadline = Date.now() + timeoutMs;
    let at;
    while (!(at = await this.page.evaluate((p) => {
      const point = window.shrinkfall.where(p);
      return point && window.shrinkfall.toClient(point.x, point.y);
    }, objectPath))) {
      if (Date.now() > deadline) throw new Error(`${objectPath} is not on the screen\n${this.log.tail()}`);
      await this.page.waitForTimeout(50);
    }
    await this.page.mouse.click(at.x, at.y, { delay: 60 });
    await this.page.waitForTimeout(300);
  }

  /// Waits until a label's text passes `ok`; returns that text.
  async waitForText(objectPath, ok, timeoutMs, what) {
    const deadline = Date.now() + timeoutMs;
    let last;
    while (!ok((last = await this.text(objectPath)))) {
      if (Date.now() > deadline) throw new Error(`no ${what} within ${timeoutMs} ms: ${objectPath} shows ${JSON.stringify(last)}`);
      await this.page.waitForTimeout(100);
    }
    return last;
  }

  /// The money shown now, once a save begun after this moment has reached the
  /// browser's storage (so the saved game has at least this much).
  async waitForSave(timeoutMs = 20000) {
    const money = await this.text('HUD/Money');
    const start = await this.page.evaluate(() => window.shrinkfall.persisted());
    const deadline = Date.now() + timeoutMs;
    // The first write seen may have begun before the money was read: wait for two.
    while ((await this.page.evaluate(() => window.shrinkfall.persisted())) < start + 2) {
      if (Date.now() > deadline) throw new Error(`no save reached the browser's storage within ${timeoutMs} ms\n${this.log.tail()}`);
      await this.page.waitForTimeout(100);
    }
    return money;
  }

  /// Frames drawn a second over a stretch of `ms`, by the page's clock.
  async framesPerSecond(ms) {
    const begin = await this.page.evaluate(() => ({ frames: window.shrinkfall.frames, at: performance.now() }));
    await this.page.waitForTimeout(ms);
    const end = await this.page.evaluate(() => ({ frames: window.shrinkfall.frames, at: performance.now() }));
    return Math.round((10 * (end.frames - begin.frames) * 1000) / (end.at - begin.at)) / 10;
  }

  async screenshot(name) {
    await this.page.screenshot({ path: path.join(this.shots, name) });
  }
}
