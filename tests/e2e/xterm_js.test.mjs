// The programs in xterm.js (the terminal of many editors and web consoles) in the system's
// Chromium, on a real pseudo-terminal, driven by real Playwright clicks and keys on the page:
// dialogs answered by the mouse and by keys, each result equal to the showcase's own --script
// run of the same steps; and every cell of a screen (glyph, colours, attributes, read from
// xterm.js's buffer) equal to what tmux shows of the same program at the same size.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { chmodSync, cpSync, mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromiumForTests } from './chromium.mjs';
import { tmuxCells } from './tmux_cells.mjs';
import { rowTexts, XtermSession } from './xterm_js_session.mjs';

assert.ok(process.env.SHOWCASE, 'SHOWCASE names the showcase to run');
assert.ok(process.env.INDEX_UPDATER, 'INDEX_UPDATER names the index updater to run');
const showcase = resolve(process.env.SHOWCASE);
const indexUpdater = resolve(process.env.INDEX_UPDATER);
const exampleFolder = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'example');

// The screen the programs draw, centred on a larger terminal.
const screenColumns = 80;
const screenRows = 25;

const alert = ['alert', '|P\u00e9riph\u00e9rique de sortie', 'Imprimante', 'Fichier', 'Annuler'];
const showing = (text) => (rows) => rows.some((row) => row.includes(text));
const alertShown = showing('P\u00e9riph\u00e9rique de sortie');

const browser = chromiumForTests('xterm-js-');
let runs = 0;

// A folder of its own for one run.
function scratch() {
  const folder = join(browser.root, `run-${++runs}`);
  mkdirSync(folder);
  return folder;
}

// What the program sees of its environment, the same in xterm.js and in tmux.
function environment({ colorterm, extra = {} } = {}) {
  const env = { PATH: process.env.PATH, LANG: 'C.UTF-8', TERM: 'xterm-256color', ...extra };
  if (colorterm) env.COLORTERM = colorterm;
  return env;
}

function inXterm({ argv, columns = screenColumns, rows = screenRows, cwd = browser.root,
  env = environment() }) {
  return XtermSession.start(browser.context, {
    columns, rows, argv, env, cwd, resultsFile: join(scratch(), 'out'),
  });
}

// Runs `drive` on a fresh xterm.js terminal: the program's results, and what the terminal sent.
// The terminal is left as a shell needs it.
async function driven(options, drive) {
  const terminal = await inXterm(options);
  try {
    await drive(terminal);
    const results = await terminal.results();
    const { buffer, mouse, autowrap } = await terminal.state();
    assert.deepEqual({ buffer, mouse, autowrap }, { buffer: 'normal', mouse: 'none', autowrap: true });
    return { ...results, sent: terminal.sent };
  } finally {
    await terminal.close();
  }
}

// The same exit status and output as the showcase on a headless machine replaying `steps`.
function assertAsScripted(result, steps, argv, { cwd = browser.root, env = {} } = {}) {
  const script = join(scratch(), 'steps.txt');
  writeFileSync(script, steps);
  const run = spawnSync(showcase, ['--script', script, ...argv], {
    cwd, env: { PATH: process.env.PATH, ...env }, encoding: 'utf8',
  });
  assert.deepEqual({ status: result.status, out: result.out }, { status: run.status, out: run.stdout },
    result.errors);
}

// The keys the terminal sent, its answers to the program's questions and mouse reports left out.
const keysSent = (sent) => sent.filter((text) => !text.startsWith('\x1b['));

const alertAnswers = [
  {
    how: 'a click on its second button',
    input: (t) => t.click(14, 40),
    steps: 'click 14 40\n',
    answer: 'answer=2\n',
  },
  {
    how: 'a click on its second button, the screen centred at 100x30',
    size: { columns: 100, rows: 30 },
    input: (t) => t.click(14 + Math.floor((30 - screenRows) / 2), 40 + (100 - screenColumns) / 2),
    steps: 'click 14 40\n',
    answer: 'answer=2\n',
  },
  {
    // xterm.js sends Alt+F as ESC f, which must not read as Escape.
    how: 'Tab and Enter, after an Alt+letter that it does not take',
    input: async (t) => {
      await t.press('Alt+f');
      await t.press('Tab');
      await t.press('Enter');
    },
    keys: ['\x1bf', '\t', '\r'],
    steps: 'key tab\nkey enter\n',
    answer: 'answer=2\n',
  },
  {
    how: 'a lone Escape',
    input: (t) => t.press('Escape'),
    keys: ['\x1b'],
    steps: 'key escape\n',
    answer: 'answer=0\n',
  },
];

for (const { how, size = {}, input, keys, steps, answer } of alertAnswers) {
  test(`an alert answered by ${how}`, async () => {
    const result = await driven({ argv: [showcase, ...alert], ...size }, async (t) => {
      await t.settled(alertShown);
      await input(t);
    });
    if (keys) assert.deepEqual(keysSent(result.sent), keys);
    assert.equal(result.out, answer, result.errors);
    assertAsScripted(result, steps, alert);
  });
}

test('a file chosen by a double click', async () => {
  const drive = join(scratch(), 'C');
  const folder = join(drive, 'WORK', 'SUB');
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, 'INNER.DOC'), 'inner');
  const extra = { DOS_DRIVE_C: drive };
  const options = { argv: [showcase, 'file-chooser'], cwd: folder, env: environment({ extra }) };
  const result = await driven(options, async (t) => {
    await t.settled(showing("Choix d'un fichier"));
    // A click on the list applies the text and fills it, INNER.DOC first.
    await t.click(10, 20);
    await t.settled(showing('INNER   .DOC'));
    await t.doubleClick(9, 16);
  });
  assert.ok(result.out.includes('file=C:\\\\WORK\\\\SUB\\\\INNER.DOC\n'), result.out + result.errors);
  assertAsScripted(result, 'click 10 20\nclick 9 16\nclick 9 16\n', ['file-chooser'],
    { cwd: folder, env: extra });
});

test('the Republican converter picked by the mouse', async () => {
  // Each pick opens the next window; the pointer crossing the lists on its way picks nothing.
  const picks = [
    { row: 12, column: 8, next: 'MOIS' },  // AN VIII
    { row: 6, column: 27, next: 'JOURS' },  // Brumaire
    { row: 10, column: 72, next: 'Date Convertie' },  // 18
  ];
  const result = await driven({ argv: [showcase, 'republican-calendar'] }, async (t) => {
    await t.settled(showing('ANS'));
    for (const { row, column, next } of picks) {
      await t.click(row, column);
      await t.settled(showing(next));
    }
    await t.click(20, 40);  // closes it
  });
  assert.equal(result.out, 'republican= 18 Brumaire AN VIII\ngregorian=09/11/1799\n', result.errors);
  assertAsScripted(result, 'click 12 8\nclick 6 27\nclick 10 72\nclick 20 40\n', ['republican-calendar']);
});

// The index updater on a copy of the example of its own, its main program a stand-in that keeps
// the terminal with the frame left on it.
function frameRun() {
  const folder = scratch();
  cpSync(exampleFolder, folder, { recursive: true });
  const mainProgram = join(folder, 'SYLVANET.EXE');
  writeFileSync(mainProgram, '#!/bin/sh\nexec sleep 600\n');
  chmodSync(mainProgram, 0o755);
  return { argv: [indexUpdater], cwd: folder, extra: { DOS_DRIVE_C: folder } };
}
const frameShown = showing('GEDCOM => SYLVANET');
const alertRun = () => ({ argv: [showcase, ...alert] });

const screens = [
  { what: "the index updater's frame in 256 colours", run: frameRun, shown: frameShown, handBack: true },
  {
    what: "the index updater's frame in truecolor", run: frameRun, shown: frameShown, handBack: true,
    colorterm: 'truecolor',
  },
  { what: 'an alert in 256 colours', run: alertRun, shown: alertShown },
  { what: 'an alert in truecolor', run: alertRun, shown: alertShown, colorterm: 'truecolor' },
  { what: 'an alert centred at 100x30', run: alertRun, shown: alertShown, columns: 100, rows: 30 },
  {
    what: 'the size notice at 70x20', run: alertRun, shown: showing('the screen needs 80 x 25'),
    columns: 70, rows: 20,
  },
];

const quoted = (word) => `'${word.replaceAll("'", "'\\''")}'`;

for (const { what, run, shown, handBack, colorterm, columns = screenColumns, rows = screenRows }
  of screens) {
  test(`${what}: every cell as tmux shows it`, async () => {
    // Each terminal its own run, so that two programs never share a folder.
    const inTmuxRun = run();
    const variables = Object.entries(environment({ colorterm, extra: inTmuxRun.extra }))
      .map(([name, value]) => quoted(`${name}=${value}`));
    const command = `cd ${quoted(inTmuxRun.cwd ?? browser.root)} && env -i ${variables.join(' ')} ` +
      `${inTmuxRun.argv.map(quoted).join(' ')} > /dev/null; sleep 600`;
    const { argv, cwd, extra } = run();
    const terminal = await inXterm({ argv, columns, rows, cwd, env: environment({ colorterm, extra }) });
    try {
      const [inXtermJs, { cells: inTmux, cursor }] = await Promise.all([
        terminal.settled(shown),
        tmuxCells({ columns, rows, command, wanted: shown }),
      ]);
      // Left for the main program, the cursor must be where it writes first. (A dialog hides it:
      // after the last column xterm.js counts one past it, tmux on it, with the same effect.)
      if (handBack) assert.deepEqual((await terminal.state()).cursor, cursor);
      assert.deepEqual(rowTexts(inXtermJs), rowTexts(inTmux));
      for (let r = 0; r < rows; ++r) {
        for (let c = 0; c < columns; ++c) {
          assert.deepEqual(inXtermJs[r][c], inTmux[r][c], `row ${r + 1}, column ${c + 1}`);
        }
      }
    } finally {
      await terminal.close();
    }
  });
}
