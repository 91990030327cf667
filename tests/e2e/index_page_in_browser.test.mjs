// The written index page in a real browser (the system's headless Chromium): one link per
// letter page present in each section, each reaching its page through its backslash target,
// and the bare label of every absent page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync, chmodSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromiumForTests } from './chromium.mjs';

assert.ok(process.env.INDEX_UPDATER, 'INDEX_UPDATER names the index updater to run');
const indexUpdater = resolve(process.env.INDEX_UPDATER);
const labels = [...'ABCDEFGHIJKLMNOPQRSTUVWXYZ'].map((l) => [l, `LETTRE${l}.HTM`]);
labels.push(['???', 'LETTRE0.HTM']);

// The site: EPOUX missing, PATRO\LETTRED.HTM hidden, the other pages below present.
const sections = [
  { folder: 'PATRO', heading: 'Index des individus par patronymes', present: ['A', 'C', 'Z', '???'] },
  { folder: 'EPOUX', heading: 'Index des couples par \u00e9poux', present: [] },
  { folder: 'EPOUSES', heading: 'Index des couples par \u00e9pouses', present: ['B', 'M', '???'] },
];
const hidden = ['PATRO', 'LETTRED.HTM'];

let root;

function pageFile(label) {
  return labels.find(([l]) => l === label)[1];
}

function pageTitle(folder, file) {
  return `${folder} ${file}`;
}

function buildSite() {
  const site = join(root, 'site');
  mkdirSync(site);
  writeFileSync(join(site, 'INDEX.HTM'), '<HTML><HEAD><TITLE>Index</TITLE></HEAD><BODY>\r\n');
  for (const { folder, present } of sections) {
    if (present.length === 0) continue;
    mkdirSync(join(site, folder));
    for (const label of present) {
      const file = pageFile(label);
      writeFileSync(join(site, folder, file),
        `<HTML><HEAD><TITLE>${pageTitle(folder, file)}</TITLE></HEAD><BODY>${label}</BODY></HTML>`);
    }
  }
  const hiddenPage = join(site, ...hidden);
  writeFileSync(hiddenPage, '<HTML><HEAD><TITLE>hidden</TITLE></HEAD></HTML>');
  execFileSync('setfattr', ['-n', 'user.DOSATTRIB', '-v', '"0x22"', hiddenPage]);
  const mainProgram = join(root, 'SYLVANET.EXE');
  writeFileSync(mainProgram, '#!/bin/sh\nexit 0\n');
  chmodSync(mainProgram, 0o755);
}

// The text of the page in document order, each piece with the target of the link it lies in.
async function textPieces(page) {
  return page.evaluate(() => {
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    const pieces = [];
    for (let node; (node = walker.nextNode());) {
      const link = node.parentElement.closest('a');
      pieces.push({ text: node.textContent, href: link ? link.getAttribute('href') : null });
    }
    return pieces;
  });
}

// The entries of each section's link line: { label, href } with href null for a bare label.
function sectionEntries(pieces) {
  const starts = sections.map(({ heading }) => pieces.findIndex((p) => p.text === heading));
  const end = pieces.findIndex((p) => p.text.startsWith('Index mis'));
  return sections.map((_, s) => {
    assert.ok(starts[s] >= 0, `heading of section ${s + 1} not found`);
    const stop = s + 1 < sections.length ? starts[s + 1] : end;
    const entries = [];
    for (const piece of pieces.slice(starts[s] + 1, stop)) {
      if (piece.href !== null) entries.push({ label: piece.text.trim(), href: piece.href });
      else for (const word of piece.text.split(/\s+/).filter(Boolean)) entries.push({ label: word, href: null });
    }
    return entries;
  });
}

const browser = chromiumForTests('index-page-browser-', (folder) => {
  root = folder;
  buildSite();
  // In a session of its own, so it has no controlling terminal to draw its frame on.
  execFileSync('setsid', ['--wait', indexUpdater], {
    cwd: root,
    env: { DOS_DRIVE_C: root, PATH: process.env.PATH },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
});

const indexUrl = () => pathToFileURL(join(root, 'site', 'INDEX.HTM')).href;

test('each section links exactly its present letter pages and shows the others bare', async () => {
  const page = await browser.context.newPage();
  await page.goto(indexUrl());
  const found = sectionEntries(await textPieces(page));
  sections.forEach(({ folder, present }, s) => {
    const expected = labels.map(([label, file]) => ({
      label,
      href: present.includes(label) ? `${folder}\\${file}` : null,
    }));
    assert.deepEqual(found[s], expected, `section ${folder}`);
  });
  await page.close();
});

test('every link reaches its letter page', async () => {
  const page = await browser.context.newPage();
  await page.goto(indexUrl());
  const links = page.locator('a[href^="PATRO"], a[href^="EPOUX"], a[href^="EPOUSES"]');
  const count = await links.count();
  assert.equal(count, sections.reduce((n, { present }) => n + present.length, 0));
  for (let i = 0; i < count; ++i) {
    await page.goto(indexUrl());
    const href = await links.nth(i).getAttribute('href');
    const [folder, file] = href.split('\\');
    await Promise.all([page.waitForURL((url) => url.href !== indexUrl()), links.nth(i).click()]);
    assert.equal(await page.title(), pageTitle(folder, file), `following ${href}`);
    assert.ok(page.url().endsWith(`/site/${folder}/${file}`), page.url());
  }
  await page.close();
});
