#!/usr/bin/env python3
"""A program on a pseudo-terminal of its own, for a terminal emulator that has no pty of its
own (xterm.js in a browser): what the caller writes on standard input is what the terminal
sends, what the program draws comes out on standard output. The program's own standard output
goes to a file, so its results do not mix with its drawing. Ends with the program's status.

  pty_bridge.py ROWS COLUMNS RESULTS_FILE PROGRAM [ARGUMENT...]
"""
import errno
import fcntl
import os
import pty
import select
import struct
import sys
import termios


def write_all(fd, data):
    while data:
        data = data[os.write(fd, data):]


def main():
    rows, columns, results = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    argv = sys.argv[4:]
    # The bridge's own error stream, kept for the program's complaints.
    errors = os.dup(2)
    pid, terminal = pty.fork()
    if pid == 0:
        # Sized before the program starts: its first question about the size is answered right.
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        os.dup2(os.open(results, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644), 1)
        os.dup2(errors, 2)
        os.execvp(argv[0], argv)
    os.close(errors)
    inputs = [0, terminal]
    while True:
        ready, _, _ = select.select(inputs, [], [])
        if 0 in ready:
            data = os.read(0, 4096)
            if data:
                write_all(terminal, data)
            else:
                inputs.remove(0)
        if terminal in ready:
            try:
                data = os.read(terminal, 65536)
            except OSError as error:
                # EIO: every holder of the terminal's other side has closed it.
                if error.errno != errno.EIO:
                    raise
                data = b""
            if not data:
                break
            write_all(1, data)
    _, status = os.waitpid(pid, 0)
    sys.exit(os.waitstatus_to_exitcode(status) if os.WIFEXITED(status) else 128 + os.WTERMSIG(status))


main()
