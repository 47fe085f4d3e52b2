#!/usr/bin/python3
"""Cuts the CJK font down to the characters the game can show, for the browser build.

The characters: every string literal in the game's C++ sources, every text file in assets/
and content/ (string tables), printable ASCII and digits. After cutting, every one of them
the full font has must be in the cut font, or the build stops.
  subset-font.py SOURCE_ROOT FULL_FONT OUT_FONT
OUT_FONT is rewritten only when its bytes change, so the link reruns only then.
"""
import os
import re
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

SOURCE_DIRS = ('app', 'ads', 'content', 'engine', 'game', 'menus', 'persistence', 'progression', 'runner', 'track')
TEXT_DIRS = ('assets', 'content')
TEXT_SUFFIXES = ('.txt', '.json', '.csv', '.tsv', '.ini', '.md', '.po', '.strings', '.xml', '.yaml', '.yml')
# "...", u8"...", L"..." and raw strings R"x(...)x"; adjacent literals are read one by one.
LITERAL = re.compile(r'(?:u8|u|U|L)?R"([^(\s]{0,16})\((.*?)\)\1"|(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"', re.S)
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)


def source_files(root):
    for top in SOURCE_DIRS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if name.endswith(('.cpp', '.h', '.hpp', '.inc')):
                    yield os.path.join(folder, name)


def text_files(root):
    for top in TEXT_DIRS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if top == 'assets' or name.endswith(TEXT_SUFFIXES):
                    yield os.path.join(folder, name)


def strip_comments(code):
    # Comments go, string literals stay (a "//" inside a string is not a comment).
    either = re.compile(LITERAL.pattern + '|' + COMMENT.pattern, re.S)
    return either.sub(lambda m: ' ' if m.group(0).startswith(('//', '/*')) else m.group(0), code)


def shown_texts(root):
    """(where, text) for every string the game can show."""
    for path in source_files(root):
        with open(path, encoding='utf-8') as f:
            code = strip_comments(f.read())
        for m in LITERAL.finditer(code):
            text = m.group(2) if m.group(2) is not None else m.group(3)
            yield os.path.relpath(path, root), text
    for path in text_files(root):
        with open(path, 'rb') as f:
            data = f.read()
        try:
            yield os.path.relpath(path, root), data.decode('utf-8')
        except UnicodeDecodeError:
            continue  # not text


def wanted_characters(texts):
    chars = {chr(c) for c in range(0x20, 0x7f)}
    for _, text in texts:
        chars.update(c for c in text if c.isprintable() and not c.isspace())
    chars.add('\u3000')  # the ideographic space
    return chars


def cmap_of(path):
    font = TTFont(path, fontNumber=0)
    return set(font.getBestCmap())


def main():
    root, full, out = sys.argv[1:4]
    texts = list(shown_texts(root))
    chars = wanted_characters(texts)
    with tempfile.TemporaryDirectory() as tmp:
        listing = os.path.join(tmp, 'chars.txt')
        with open(listing, 'w', encoding='utf-8') as f:
            f.write(''.join(sorted(chars)))
        cut = os.path.join(tmp, 'font.ttf')
        subprocess.run([sys.executable, '-m', 'fontTools.subset', full, '--font-number=0', f'--text-file={listing}',
                        f'--output-file={cut}', '--layout-features=*', '--no-hinting', '--desubroutinize'],
                       check=True)
        has_full, has_cut = cmap_of(full), cmap_of(cut)
        missing = {}
        for where, text in texts:
            for c in text:
                if ord(c) in has_full and ord(c) not in has_cut:
                    missing.setdefault(c, where)
        if missing:
            for c, where in sorted(missing.items()):
                print(f'subset-font: U+{ord(c):04X} {c!r} (from {where}) is not in the cut font', file=sys.stderr)
            sys.exit(1)
        lacking = sorted({c for c in chars if ord(c) not in has_full and c.isprintable()})
        if lacking:
            print('subset-font: the font has no glyph for ' + ' '.join(f'U+{ord(c):04X}' for c in lacking), file=sys.stderr)
        with open(cut, 'rb') as f:
            data = f.read()
    if os.path.exists(out):
        with open(out, 'rb') as f:
            if f.read() == data:
                return
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, 'wb') as f:
        f.write(data)
    print(f'subset-font: {len(chars)} characters, {len(data)} bytes (full font {os.path.getsize(full)})')


if __name__ == '__main__':
    main()
