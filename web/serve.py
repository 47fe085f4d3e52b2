#!/usr/bin/python3
"""Serves the staged site (web/stage-site.py) and nothing else: each file pre-compressed as
the browser accepts it (br, then gzip), with caching the offline copy fits. A file asked for
by this build's version (name?v=VERSION) never changes, so it may be kept a year; the page,
the worker and anything unversioned are checked again on every load. A version that is not
this build's is refused, so a page never gets files of another build.
  serve.py SITE_DIR [--host ADDR] [--port N]
"""
import argparse
import email.utils
import http.server
import os
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
}
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


class Site(http.server.BaseHTTPRequestHandler):
    root = '.'
    server_version = 'bendrunner'
    sys_version = ''

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def answer(self, body):
        url = urllib.parse.urlsplit(self.path)
        name = urllib.parse.unquote(url.path).lstrip('/') or 'index.html'
        version = self.current_version()
        asked = urllib.parse.parse_qs(url.query).get('v', [None])[0]
        if '/' in name or name.startswith('.') or os.path.splitext(name)[1] not in TYPES:
            return self.refuse(404)
        if asked is not None and asked != version:
            return self.refuse(404)  # another build's file: gone
        path = os.path.join(self.root, name)
        if not os.path.isfile(path):
            return self.refuse(404)
        encoding, sent = self.pick_encoding(path)
        tag = f'"{version}-{name}-{encoding or "identity"}"'
        self.send_response(304 if self.headers.get('If-None-Match') == tag else 200)
        self.send_header('Content-Type', TYPES[os.path.splitext(name)[1]])
        self.send_header('ETag', tag)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Cache-Control', 'public, max-age=31536000, immutable' if asked else 'no-cache')
        self.send_header('Last-Modified', email.utils.formatdate(os.path.getmtime(path), usegmt=True))
        if encoding:
            self.send_header('Content-Encoding', encoding)
        if self.headers.get('If-None-Match') == tag:
            return self.end_headers()
        with open(sent, 'rb') as f:
            data = f.read()
        self.send_header('Content-Length', str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)

    def pick_encoding(self, path):
        accepted = {part.split(';')[0].strip() for part in self.headers.get('Accept-Encoding', '').split(',')}
        for encoding, suffix in ENCODINGS:
            if encoding in accepted and os.path.isfile(path + suffix):
                return encoding, path + suffix
        return None, path

    def current_version(self):
        try:
            with open(os.path.join(self.root, 'version')) as f:
                return f.read().strip()
        except OSError:
            return ''

    def refuse(self, code):
        self.send_response(code)
        self.send_header('Content-Length', '0')
        self.send_header('Cache-Control', 'no-store')
        self.end_headers()

    def log_message(self, fmt, *args):
        sys.stderr.write('%s %s\n' % (self.address_string(), fmt % args))


def main():
    parser = argparse.ArgumentParser(description='Serves the staged browser build.')
    parser.add_argument('site')
    parser.add_argument('--host', default='127.0.0.1')
    parser.add_argument('--port', type=int, default=8080)
    args = parser.parse_args()
    Site.root = os.path.abspath(args.site)
    server = http.server.ThreadingHTTPServer((args.host, args.port), Site)
    print(f'serving {args.site} on http://{args.host}:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
