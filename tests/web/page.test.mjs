// The browser build played in the machine's own headless Chromium, as a new player
// would: the page is served from the build folder on 127.0.0.1, the tutorial declined,
// the Laser chosen, a payout seen, and after a reload the money and the weapon are
// still there. Any error in the page's console fails it. It measures what the page
// costs to download (gzipped), how soon the first frame is drawn, and how many frames
// a second the game keeps while all eighteen courses drop balls.
//
// Run by scripts/test-web; by hand:
//   node --test tests/web/page.test.mjs     (after scripts/test-web has built the page
//                                            and installed playwright-core)
// Settings (environment): SHRINKFALL_WEB_BUILD (default build-web/), SHRINKFALL_CHROMIUM,
// SHRINKFALL_PAGE_TEST_MODULES (default build-web/page-test/node_modules).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { PageLog, launchChromium, loadPlaywright } from './browser.mjs';
import { Player } from './player.mjs';
import { StaticServer } from './static-server.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const build = path.resolve(process.env.SHRINKFALL_WEB_BUILD || path.join(root, 'build-web'));
const pageFolder = path.join(build, 'src/app');
const outFolder = path.join(build, 'page-test');
const shots = path.join(outFolder, 'shots');

// What the page must meet on this machine.
const kMaxDownloadBytes = 3 * 1024 * 1024;  // gzipped, everything the first load fetches
const kMaxFirstFrameMs = 3000;              // from the start of the navigation
const kMinFramesPerSecond = 55;             // eighteen courses dropping balls
const kLevels = 18;
const kSpot = 'Levels/LevelPochinko/Spots/WeaponSpot1';
const kIncome = 'Levels/LevelPochinko/Labels/Income';

const measured = {};
let server, browser, origin;

before(async () => {
  assert.ok(fs.existsSync(path.join(pageFolder, 'shrinkfall.html')),
            `no page in ${pageFolder}: build it with scripts/build web`);
  fs.rmSync(shots, { recursive: true, force: true });
  fs.mkdirSync(shots, { recursive: true });
  server = new StaticServer(pageFolder);
  origin = await server.start();
  browser = await launchChromium(loadPlaywright(path.join(outFolder, 'node_modules')));
});

after(async () => {
  await browser?.close();
  await server?.stop();
  fs.mkdirSync(outFolder, { recursive: true });
  fs.writeFileSync(path.join(outFolder, 'measured.json'), JSON.stringify(measured, null, 2) + '\n');
  console.log(`page test: measured ${JSON.stringify(measured)} (also in ${path.relative(root, outFolder)}/measured.json)`);
});

/// A page of its own browser context (so its own, empty storage) with its log.
async function openPage(context, query = '') {
  const page = await context.newPage();
  const log = new PageLog(page);
  const player = new Player(page, log, shots);
  await player.open(`${origin}/shrinkfall.html${query}`);
  return { page, log, player };
}

test('a new player declines the tutorial, buys a Laser, sees it pay and finds it all kept after a reload', async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  try {
    server.resetCounts();
    const { page, log, player } = await openPage(context);
    await player.waitForFirstFrame();
    const load = server.downloaded();
    measured.downloadGzippedBytes = load.wire;
    measured.downloadBytes = load.plain;
    measured.firstFrameMs = await player.firstFrameMs();
    await player.screenshot('1-fresh-game.png');
    assert.ok(load.wire <= kMaxDownloadBytes,
              `the page downloads ${load.wire} bytes gzipped, more than ${kMaxDownloadBytes}: ${describe(load.files)}`);
    assert.ok(measured.firstFrameMs <= kMaxFirstFrameMs,
              `the first frame came ${measured.firstFrameMs} ms after the page was asked for (at most ${kMaxFirstFrameMs})`);

    // A fresh game asks about the tutorial; declined, the weapon selection is open.
    await player.waitForText('HUD/Money', (t) => t === '$10.00', 5000, 'start money of $10.00');
    await player.tapObject('Tutorial/TutorialMenu/Card/Decline');
    await player.tapObject('WeaponSelection/Kind0');
    // A Laser bought on the first spot of the first course.
    await player.tapObject(`${kSpot}/WeaponUnused`);
    await player.waitUntilShown(`${kSpot}/Laser`, 5000);
    await player.screenshot('2-laser-bought.png');

    // The course drops balls; one reaches a finish and pays.
    measured.firstPayout = await player.waitForText(kIncome, (t) => dollars(t) > 0, 30000, 'payout on the first course');
    await player.screenshot('3-payout.png');

    // The save reaches the browser's storage; a reload starts from it.
    const money = dollars(await player.waitForSave());
    assert.ok(money > 0, 'money in the saved game');
    await player.reload();
    await player.waitForFirstFrame();
    await player.waitUntilShown(`${kSpot}/Laser`, 5000);
    await player.screenshot('4-after-reload.png');
    const restored = dollars(await player.text('HUD/Money'));
    assert.ok(restored >= money, `the money after the reload (${restored}) is at least what was saved (${money})`);
    assert.equal(await player.isShown('Tutorial/TutorialMenu/Card/Decline'), false, 'the tutorial is not asked again');
    assert.equal(await player.isShown('WeaponSelection/Kind0'), false, 'the kind is not chosen again');
    measured.saveSurvivesReload = true;
    assert.deepEqual(log.errors, [], `the page reported errors:\n${log.errors.join('\n')}`);
    await page.close();
  } finally {
    await context.close();
  }
});

test('eighteen courses dropping balls keep the frame rate', async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  try {
    // Every level armed with a kind of its own: all courses drop balls at once.
    const args = [];
    for (let level = 0; level < kLevels; ++level) args.push('--arm', `${level}:${level}`);
    const query = '?' + args.map((a) => 'arg=' + encodeURIComponent(a)).join('&');
    const { page, log, player } = await openPage(context, query);
    await player.waitForFirstFrame();
    await page.waitForTimeout(1000);
    if (await player.isShown('Tutorial/TutorialMenu/Card/Decline')) await player.tapObject('Tutorial/TutorialMenu/Card/Decline');
    // Balls on every course first, then a measured stretch.
    await page.waitForTimeout(5000);
    const rate = await player.framesPerSecond(5000);
    measured.framesPerSecondWith18Courses = rate;
    await player.screenshot('5-eighteen-courses.png');
    for (const level of levelNames()) {
      const dropped = await player.text(`Levels/${level}/Labels/Dropped`);
      assert.ok(/[1-9]/.test(dropped || ''), `${level} drops balls (it shows ${JSON.stringify(dropped)})`);
    }
    assert.ok(rate >= kMinFramesPerSecond, `${rate} frames a second with ${kLevels} courses (at least ${kMinFramesPerSecond})`);
    assert.deepEqual(log.errors, [], `the page reported errors:\n${log.errors.join('\n')}`);
    await page.close();
  } finally {
    await context.close();
  }
});

/// The courses' names, as the catalogue lists them.
function levelNames() {
  const catalogue = JSON.parse(fs.readFileSync(path.join(root, 'scripts/courses/catalogue.json'), 'utf8'));
  assert.equal(catalogue.levels.length, kLevels);
  return catalogue.levels;
}

/// "$12.34" or "Level income: $12.34" as a number (NaN without a figure).
function dollars(text) {
  const m = /\$(-?[0-9][0-9,]*(?:\.[0-9]+)?)/.exec(text || '');
  return m ? Number(m[1].replaceAll(',', '')) : NaN;
}

function describe(files) {
  return [...files].map(([name, s]) => `${name} ${s.wire}`).join(', ');
}
