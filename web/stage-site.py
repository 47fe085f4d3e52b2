#!/usr/bin/python3
"""Puts together what the server hands out: the page, its script, the game's three files,
the offline copy's worker, the manifest and icons, each stamped with the build's version
(a hash of all of them) and stored again pre-compressed (.gz, and .br where Debian's
brotli is installed).
  stage-site.py BUILD_DIR OUT_DIR [--note TEXT]
--note puts TEXT in the page, making a build that differs (the tests deploy one).
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

WEB = os.path.dirname(os.path.abspath(__file__))
GAME_FILES = ('bendrunner.js', 'bendrunner.wasm', 'bendrunner.data')
PAGE_FILES = ('index.html', 'loader.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png')
COMPRESSIBLE = ('.html', '.js', '.wasm', '.data', '.webmanifest')


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def stage(build_dir, out_dir, note):
    files = {name: read(os.path.join(build_dir, name)) for name in GAME_FILES}
    files.update({name: read(os.path.join(WEB, name)) for name in PAGE_FILES})
    if note:
        files['index.html'] = files['index.html'].replace(b'<title>', f'<meta name="build-note" content="{note}">\n<title>'.encode())
    digest = hashlib.sha256()
    for name in sorted(files):
        digest.update(name.encode() + b'\0' + files[name] + b'\0')
    version = digest.hexdigest()[:16]
    info = {'version': version, 'files': {name: len(files[name]) for name in GAME_FILES}}
    files['index.html'] = files['index.html'].replace(b'@BUILD@', json.dumps(info).encode())
    for name in ('index.html', 'manifest.webmanifest'):
        files[name] = files[name].replace(b'@VERSION@', version.encode())
    worker = read(os.path.join(WEB, 'sw.js')).replace(b'@VERSION@', version.encode())
    files['sw.js'] = worker.replace(b'@FILES@', json.dumps(sorted(n for n in files if n != 'sw.js')).encode())

    # Built beside the old one and swapped in, so the server never hands out half a build.
    fresh, old = out_dir + '.new', out_dir + '.old'
    shutil.rmtree(fresh, ignore_errors=True)
    os.makedirs(fresh)
    brotli = shutil.which('brotli')
    for name, data in files.items():
        path = os.path.join(fresh, name)
        with open(path, 'wb') as f:
            f.write(data)
        if not name.endswith(COMPRESSIBLE):
            continue
        with open(path + '.gz', 'wb') as f:
            f.write(gzip.compress(data, 9, mtime=0))
        if brotli:
            subprocess.run([brotli, '-q', '11', '-f', '-o', path + '.br', path], check=True)
    with open(os.path.join(fresh, 'version'), 'w') as f:
        f.write(version + '\n')
    shutil.rmtree(old, ignore_errors=True)
    if os.path.exists(out_dir):
        os.rename(out_dir, old)
    os.rename(fresh, out_dir)
    shutil.rmtree(old, ignore_errors=True)
    return version, files


def main():
    args = sys.argv[1:]
    note = ''
    if '--note' in args:
        i = args.index('--note')
        note = args[i + 1]
        del args[i:i + 2]
    build_dir, out_dir = args
    version, files = stage(build_dir, os.path.abspath(out_dir), note)
    print(f'site {out_dir}: version {version}, {len(files)} files')


if __name__ == '__main__':
    main()
