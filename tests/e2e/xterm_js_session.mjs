// A program on a real pseudo-terminal (pty_bridge.py) shown by xterm.js in a page of the
// browser: the terminal's output is what the program drew, its keys and mouse reports (made by
// real Playwright input on the page) go to the program. Its cells are read from xterm.js's
// buffer; its standard output lands in a file, read once it ends.
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
// Output silent this long after a change: the program has drawn what it had to draw.
const quietMs = 150;
const pollMs = 25;
const timeoutMs = 20000;

// The screen's text, one string a row.
export const rowTexts = (cells) => cells.map((row) => row.map((cell) => cell.glyph).join(''));

export class XtermSession {
  // `argv` runs in `cwd` with `env` on a pty of `rows` by `columns`, its results in
  // `resultsFile`.
  static async start(context, { columns, rows, argv, env, cwd, resultsFile }) {
    const session = new XtermSession();
    session.resultsFile = resultsFile;
    session.page = await context.newPage();
    await session.page.exposeFunction('toPty', (text, binary) => {
      session.sent.push(text);
      session.bridge.stdin.write(Buffer.from(text, binary ? 'latin1' : 'utf8'));
    });
    const url = pathToFileURL(join(here, 'xterm_js_page.html'));
    url.search = `columns=${columns}&rows=${rows}`;
    await session.page.goto(url.href);
    session.bridge = spawn('python3', [join(here, 'pty_bridge.py'), String(rows), String(columns),
      resultsFile, ...argv], { cwd, env, stdio: ['pipe', 'pipe', 'pipe'] });
    session.bridge.stderr.on('data', (chunk) => { session.errors += chunk; });
    session.bridge.stdout.on('data', (chunk) => {
      session.received += chunk.length;
      session.lastOutput = Date.now();
      const base64 = chunk.toString('base64');
      session.writing = session.writing.then(() =>
        session.page.evaluate((b) => window.feed(b), base64));
    });
    session.exit = new Promise((done) => session.bridge.on('close', (code) => done(code)));
    return session;
  }

  constructor() {
    this.sent = [];  // what the terminal sent, as xterm.js gave it
    this.errors = '';
    this.received = 0;
    this.lastOutput = Date.now();
    this.writing = Promise.resolve();
  }

  // Every cell, once all the output so far is parsed.
  async cells() {
    await this.writing;
    return this.page.evaluate(() => window.cells());
  }

  // The terminal's buffer (normal or alternate), mouse tracking, autowrap and cursor, once all
  // the output so far is parsed.
  async state() {
    await this.writing;
    return this.page.evaluate(() => window.state());
  }

  // Waits until the output has been quiet for a while with the screen's text matching
  // `wanted(rows)`: the cells then.
  async settled(wanted) {
    const until = Date.now() + timeoutMs;
    let texts = [];
    while (Date.now() < until) {
      await sleep(pollMs);
      if (Date.now() - this.lastOutput < quietMs) continue;
      const received = this.received;
      const cells = await this.cells();
      texts = rowTexts(cells);
      if (received === this.received && wanted(texts)) return cells;
    }
    throw new Error(`the screen never showed what was awaited; it shows:\n${texts.join('\n')}\n` +
      `the program's errors: ${this.errors}`);
  }

  // The centre of a screen cell (1-based) on the page, once the program has asked for mouse
  // reports (before that, xterm.js would make a click a selection and send nothing).
  async point(row, column) {
    const until = Date.now() + timeoutMs;
    while ((await this.state()).mouse === 'none') {
      if (Date.now() > until) throw new Error('the program never asked for the mouse');
      await sleep(pollMs);
    }
    const box = await this.page.evaluate(() => window.cellBox());
    return { x: box.left + (column - 0.5) * box.width, y: box.top + (row - 0.5) * box.height };
  }

  async click(row, column) {
    const { x, y } = await this.point(row, column);
    await this.page.mouse.click(x, y);
  }

  async doubleClick(row, column) {
    const { x, y } = await this.point(row, column);
    await this.page.mouse.dblclick(x, y);
  }

  async press(key) {
    await this.page.keyboard.press(key);
  }

  // The program's exit status and standard output, once it has ended.
  async results() {
    let timer;
    const late = new Promise((done) => { timer = setTimeout(() => done('still running'), timeoutMs); });
    const status = await Promise.race([this.exit, late]);
    clearTimeout(timer);
    if (status === 'still running') {
      throw new Error(`the program did not end; it shows:\n${rowTexts(await this.cells()).join('\n')}`);
    }
    return { status, out: readFileSync(this.resultsFile, 'utf8'), errors: this.errors };
  }

  async close() {
    if (this.bridge.exitCode === null && this.bridge.signalCode === null) this.bridge.kill();
    await this.exit;
    // What the program drew last is fed before the page goes.
    await this.writing;
    await this.page.close();
  }
}
