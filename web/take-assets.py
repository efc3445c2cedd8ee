#!/usr/bin/env python3
"""Copies the game's assets for the web site, with the checks the game makes of its own files.

    take-assets.py ASSETS_DIR OUT_DIR      every file of gfx/, images/, sound/ and font/
    take-assets.py --file FILE OUT_FILE    one file, named by the build itself

Only regular files of at most 16 MiB are taken, opened without blocking and never through a
symbolic link, in the directories or at the file: a link would publish whatever it points at
(a builder's private file) in the site, and a FIFO would block the build for ever. Whatever is
left out is named on standard error; the site then lacks it, as the game lacks a missing file.
"""
import errno
import os
import stat
import sys

MAX_BYTES = 16 * 1024 * 1024  # as the game's own limit for an asset file
DIRS = ('gfx', 'images', 'sound', 'font')


def read_regular(name, dir_fd=None):
    """The file's bytes, or None with the reason printed."""
    try:
        fd = os.open(name, os.O_RDONLY | os.O_NONBLOCK | os.O_NOFOLLOW | os.O_CLOEXEC,
                     dir_fd=dir_fd)
    except OSError as error:
        if error.errno == errno.ELOOP:
            return None, 'a symbolic link'
        return None, error.strerror.lower() if error.strerror else str(error)
    try:
        info = os.fstat(fd)
        if not stat.S_ISREG(info.st_mode):
            return None, 'not a regular file'
        if info.st_size > MAX_BYTES:
            return None, 'file too large'
        chunks, total = [], 0
        while True:
            chunk = os.read(fd, 65536)
            if not chunk:
                break
            total += len(chunk)
            if total > MAX_BYTES:
                return None, 'file too large'
            chunks.append(chunk)
        return b''.join(chunks), None
    finally:
        os.close(fd)


def write(path, data):
    with open(path, 'wb') as out:
        out.write(data)


def main(argv):
    if len(argv) == 4 and argv[1] == '--file':
        data, why = read_regular(argv[2])
        if data is None:
            print(f'{argv[0]}: left out {argv[2]}: {why}', file=sys.stderr)
            return 0
        os.makedirs(os.path.dirname(argv[3]) or '.', exist_ok=True)
        write(argv[3], data)
        return 0
    if len(argv) != 3 or argv[1].startswith('-'):
        print(f'usage: {argv[0]} ASSETS_DIR OUT_DIR | --file FILE OUT_FILE', file=sys.stderr)
        return 2
    source, out = argv[1], argv[2]
    top = os.open(source, os.O_RDONLY | os.O_DIRECTORY | os.O_CLOEXEC)
    try:
        for name in DIRS:
            os.makedirs(os.path.join(out, name), exist_ok=True)
            try:
                sub = os.open(name, os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW | os.O_CLOEXEC,
                              dir_fd=top)
            except FileNotFoundError:
                continue
            except OSError as error:
                print(f'{argv[0]}: left out {source}/{name}/: {error.strerror.lower()}',
                      file=sys.stderr)
                continue
            try:
                for entry in sorted(os.listdir(sub)):
                    data, why = read_regular(entry, dir_fd=sub)
                    if data is None:
                        print(f'{argv[0]}: left out {source}/{name}/{entry}: {why}',
                              file=sys.stderr)
                        continue
                    write(os.path.join(out, name, entry), data)
            finally:
                os.close(sub)
    finally:
        os.close(top)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
