#!/usr/bin/env python3
"""Copies the game's assets for the web site, with the checks the game makes of its own files.

    take-assets.py ASSETS_DIR OUT_DIR FILE...   the files named, such as gfx/x.png, and no others
    take-assets.py --file FILE OUT_FILE         one file, named by the build itself

The names are the game's own (the native build's assetlist prints them): nothing else that lies
in the asset folders, a backup or a dotfile, reaches the site. Only regular files of at most
16 MiB are taken, never through a symbolic link, in the folders or at the file: a link would
publish whatever it points at (a builder's private file) in the site. Each is looked at before it
is opened, so that no FIFO or device is ever opened, and opened without blocking in case it was
swapped meanwhile. What is left out is named on standard error, with the game's words for its
refusals; the site then lacks it, as the game lacks a missing file.
"""
import errno
import os
import stat
import sys

MAX_BYTES = 16 * 1024 * 1024  # as the game's own limit for an asset file


def reason(error):
    """The system's words for a failure, as the game gives them: in lower case."""
    text = os.strerror(error.errno) if error.errno else str(error)
    return text[:1].lower() + text[1:]


def look(name, dir_fd, folder=False):
    """None when `name` in `dir_fd` is a regular file to take (a folder to go into, with
    `folder`), with its status; else why not."""
    try:
        info = os.stat(name, dir_fd=dir_fd, follow_symlinks=False)
    except OSError as error:
        return reason(error), None
    if stat.S_ISLNK(info.st_mode):
        return 'a symbolic link', None
    if folder:
        return (None, info) if stat.S_ISDIR(info.st_mode) else ('not a directory', None)
    if not stat.S_ISREG(info.st_mode):
        return 'not a regular file', None
    if info.st_size > MAX_BYTES:
        return 'file too large', None
    return None, info


def read_regular(name, dir_fd=None):
    """The file's bytes, or None and why not."""
    why, seen = look(name, dir_fd)
    if why is not None:
        return None, why
    try:
        fd = os.open(name, os.O_RDONLY | os.O_NONBLOCK | os.O_NOFOLLOW | os.O_CLOEXEC,
                     dir_fd=dir_fd)
    except OSError as error:
        return None, 'a symbolic link' if error.errno == errno.ELOOP else reason(error)
    try:
        info = os.fstat(fd)
        if (info.st_dev, info.st_ino) != (seen.st_dev, seen.st_ino):
            return None, 'file changed while it was read'
        # Read to its end, one byte past its size at most, as the game reads.
        chunks, total = [], 0
        while total <= info.st_size:
            chunk = os.read(fd, info.st_size + 1 - total)
            if not chunk:
                break
            total += len(chunk)
            chunks.append(chunk)
        if total != info.st_size:
            return None, 'file changed while it was read'
        return b''.join(chunks), None
    except OSError as error:
        return None, reason(error)
    finally:
        os.close(fd)


def open_folder(parts, top):
    """The folder `parts` below `top`, each step looked at and never a link; or None and why."""
    fd = os.dup(top)
    for part in parts:
        why, _ = look(part, fd, folder=True)
        if why is None:
            try:
                sub = os.open(part, os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW | os.O_CLOEXEC,
                              dir_fd=fd)
            except OSError as error:
                why = reason(error)
        os.close(fd)
        if why is not None:
            return None, why
        fd = sub
    return fd, None


def valid_name(name):
    parts = name.split('/')
    return name and not name.startswith('/') and all(p not in ('', '.', '..') for p in parts)


def write(path, data):
    with open(path, 'wb') as out:
        out.write(data)


def main(argv):
    me = argv[0]
    if len(argv) == 4 and argv[1] == '--file':
        data, why = read_regular(argv[2])
        if data is None:
            print(f'{me}: left out {argv[2]}: {why}', file=sys.stderr)
            return 0
        os.makedirs(os.path.dirname(argv[3]) or '.', exist_ok=True)
        write(argv[3], data)
        return 0
    if len(argv) < 4 or argv[1].startswith('-') or not all(valid_name(n) for n in argv[3:]):
        print(f'usage: {me} ASSETS_DIR OUT_DIR FILE... | --file FILE OUT_FILE\n'
              '  each FILE a path below ASSETS_DIR, such as gfx/x.png', file=sys.stderr)
        return 2
    source, out = argv[1], argv[2]
    top = os.open(source, os.O_RDONLY | os.O_DIRECTORY | os.O_CLOEXEC)
    try:
        for name in sorted(set(argv[3:])):
            folder, file = os.path.split(name)
            # The folder is there in the site even when its files are left out.
            os.makedirs(os.path.join(out, folder), exist_ok=True)
            fd, why = open_folder(folder.split('/') if folder else [], top)
            if fd is not None:
                try:
                    data, why = read_regular(file, dir_fd=fd)
                finally:
                    os.close(fd)
            if why is not None:
                print(f'{me}: left out {source}/{name}: {why}', file=sys.stderr)
                continue
            write(os.path.join(out, name), data)
    finally:
        os.close(top)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
