// The system's Chromium, headless, under playwright-core, for the tests of one file.
import { after, before } from 'node:test';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

// A persistent context whose profile, and what Chromium and its libraries keep in the home and
// XDG folders, live in `folder`, so they go with it at the end.
function launchChromium(folder) {
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const home = join(folder, 'home');
  return chromium.launchPersistentContext(join(folder, 'chromium-profile'), {
    executablePath,
    headless: true,
    env: {
      ...process.env,
      HOME: home,
      XDG_CONFIG_HOME: join(home, '.config'),
      XDG_CACHE_HOME: join(home, '.cache'),
      XDG_DATA_HOME: join(home, '.local', 'share'),
      XDG_STATE_HOME: join(home, '.local', 'state'),
    },
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

// Before the file's tests: a scratch folder (named from `prefix`), `prepare(folder)` run, and
// Chromium; after them both are gone. The returned object holds `root` and `context` then.
export function chromiumForTests(prefix, prepare = () => {}) {
  const browser = { root: null, context: null };
  before(async () => {
    browser.root = mkdtempSync(join(tmpdir(), prefix));
    await prepare(browser.root);
    browser.context = await launchChromium(browser.root);
  });
  after(async () => {
    try {
      await browser.context?.close();
    } finally {
      if (browser.root) rmSync(browser.root, { recursive: true, force: true });
    }
  });
  return browser;
}
