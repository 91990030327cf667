// The same program in a tmux pane of the same size, read cell by cell with its colours from
// `capture-pane -e`: the picture another terminal makes of the same bytes, for a comparison.
// Colours are given as the page gives xterm.js's: 'default', 'palette N' or '#rrggbb'.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

const pollMs = 50;
const timeoutMs = 20000;

const plainPen = () => ({ foreground: 'default', background: 'default', bold: false, blink: false, inverse: false });
const hex = (r, g, b) => '#' + [r, g, b].map((v) => v.toString(16).padStart(2, '0')).join('');

// One SGR sequence's effect on the pen; an unknown code throws, so it cannot pass unnoticed.
function applySgr(codes, pen) {
  for (let i = 0; i < codes.length; ++i) {
    const code = codes[i];
    const side = code < 40 || (code >= 90 && code < 100) ? 'foreground' : 'background';
    if (code === 0) Object.assign(pen, plainPen());
    else if (code === 1) pen.bold = true;
    else if (code === 22) pen.bold = false;
    else if (code === 5) pen.blink = true;
    else if (code === 25) pen.blink = false;
    else if (code === 7) pen.inverse = true;
    else if (code === 27) pen.inverse = false;
    else if (code === 39 || code === 49) pen[side] = 'default';
    else if ((code >= 30 && code <= 37) || (code >= 40 && code <= 47)) pen[side] = `palette ${code % 10}`;
    else if ((code >= 90 && code <= 97) || (code >= 100 && code <= 107)) pen[side] = `palette ${code % 10 + 8}`;
    else if ((code === 38 || code === 48) && codes[i + 1] === 5) {
      pen[side] = `palette ${codes[i + 2]}`;
      i += 2;
    } else if ((code === 38 || code === 48) && codes[i + 1] === 2) {
      pen[side] = hex(codes[i + 2], codes[i + 3], codes[i + 4]);
      i += 4;
    } else throw new Error(`unexpected SGR code ${code} in tmux's capture`);
  }
}

// The cells of a capture; SGR effects carry over from one row to the next, as tmux writes them.
export function readCapture(captured) {
  const rows = [];
  const pen = plainPen();
  for (const line of captured.replace(/\n$/, '').split('\n')) {
    const row = [];
    const parts = line.split(/(\x1b\[[0-9;]*m)/);
    for (const part of parts) {
      if (part.startsWith('\x1b[')) {
        applySgr(part.slice(2, -1).split(';').map((c) => (c === '' ? 0 : Number(c))), pen);
        continue;
      }
      for (const glyph of part) row.push({ glyph, ...pen });
    }
    rows.push(row);
  }
  return rows;
}

// Runs the shell line `command` in a pane of `rows` by `columns` until its text matches
// `wanted(rows)` and holds still over two readings: the cells then, and where the cursor is
// (1-based).
export async function tmuxCells({ columns, rows, command, wanted }) {
  const folder = mkdtempSync(join(tmpdir(), 'tmux-cells-'));
  const config = join(folder, 'tmux.conf');
  writeFileSync(config, 'set -g status off\nset -g default-shell /bin/bash\n');
  const tmux = (...args) => execFileSync('tmux', ['-u', '-S', join(folder, 'socket'), '-f', config, ...args], {
    encoding: 'utf8',
    env: { PATH: process.env.PATH, LC_ALL: 'C.UTF-8' },
  });
  try {
    tmux('new-session', '-d', '-x', String(columns), '-y', String(rows), command);
    let last = null;
    for (const until = Date.now() + timeoutMs; Date.now() < until; await sleep(pollMs)) {
      const captured = tmux('capture-pane', '-p', '-e', '-N');
      const texts = tmux('capture-pane', '-p', '-N').replace(/\n$/, '').split('\n');
      if (captured === last && wanted(texts)) {
        const [row, column] = tmux('display-message', '-p', '#{cursor_y} #{cursor_x}').split(' ').map(Number);
        return { cells: readCapture(captured), cursor: { row: row + 1, column: column + 1 } };
      }
      last = captured;
    }
    throw new Error(`tmux never showed the wanted screen; it shows:\n${tmux('capture-pane', '-p')}`);
  } finally {
    try {
      tmux('kill-server');
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  }
}
