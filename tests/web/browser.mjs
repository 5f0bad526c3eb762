// Starts the machine's own Chromium (found on PATH, or SHRINKFALL_CHROMIUM) headless
// through playwright-core, which downloads no browser of its own, and keeps what each
// page says in its console, so a test can fail on any error the page reports.
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

/// playwright-core from the folder scripts/test-web installs it into (npm ci of this
/// folder's lock file), or from SHRINKFALL_PAGE_TEST_MODULES.
export function loadPlaywright(modulesDir) {
  const dir = process.env.SHRINKFALL_PAGE_TEST_MODULES || modulesDir;
  const require = createRequire(path.join(path.resolve(dir), 'page-test.cjs'));
  try {
    return require('playwright-core');
  } catch (e) {
    throw new Error(`playwright-core is not installed in ${dir} (scripts/test-web installs it with npm ci): ${e.message}`);
  }
}

export function findChromium() {
  const given = process.env.SHRINKFALL_CHROMIUM;
  if (given) {
    if (!fs.existsSync(given)) throw new Error(`SHRINKFALL_CHROMIUM names ${given}, which does not exist`);
    return given;
  }
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir || '.', name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {}
    }
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium; or set SHRINKFALL_CHROMIUM)');
}

export async function launchChromium(playwright) {
  return playwright.chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // Nothing outside this machine: no background services, updates or sync.
    args: ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--disable-quic'],
  });
}

/// Everything a page reports: console lines (with their type) and uncaught errors.
export class PageLog {
  constructor(page) {
    this.lines = [];
    this.errors = [];
    page.on('console', (m) => {
      const line = `${m.type()}: ${m.text()}`;
      this.lines.push(line);
      if (m.type() === 'error') this.errors.push(line);
    });
    page.on('pageerror', (e) => this.errors.push(`uncaught: ${e.stack || e.message}`));
    page.on('requestfailed', (r) => this.errors.push(`request failed: ${r.url()} (${r.failure()?.errorText})`));
    page.on('response', (r) => {
      if (r.status() >= 400) this.errors.push(`HTTP ${r.status()} for ${r.url()}`);
    });
  }

  /// The last lines, for a failure's message.
  tail(n = 30) {
    return this.lines.slice(-n).join('\n');
  }
}
