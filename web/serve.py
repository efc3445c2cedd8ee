#!/usr/bin/env python3
"""Serves the web edition's site on this machine alone, as a static host should.

    serve.py SITE_DIR [PORT]      PORT 0 (the default) lets the system choose

Every file goes out with its type (.wasm as application/wasm) and, where the build made a gzip
copy beside it (FILE.gz) and the browser accepts gzip, compressed with Content-Encoding: gzip.
Each answer carries an ETag, and a request that names the one it holds gets 304 Not Modified:
the service worker's copy of a file the page has just fetched costs no second download.
Nothing outside SITE_DIR is served, folders are never listed, and the address is printed on
the first line of standard output, after "serving ". scripts/web runs it, and so do the web tests.
With TTT_SERVE_COUNT set to a file's path, the bytes of every answer's body so far are written
there after each answer, for the tests."""

import functools
import http.server
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"  # one connection for all of a page's files
    sent = 0  # body bytes, for TTT_SERVE_COUNT
    counting = threading.Lock()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, "index.html")
        real = os.path.realpath(path)
        if not real.startswith(self.directory + os.sep) or not os.path.isfile(real):
            self.send_error(404)
            return None
        kind = TYPES.get(os.path.splitext(real)[1], "application/octet-stream")
        packed = real + ".gz"
        accepts = self.headers.get("Accept-Encoding", "")
        gzip = "gzip" in accepts and os.path.isfile(packed) and not real.endswith(".gz")
        try:
            body = open(packed if gzip else real, "rb")
        except OSError:
            self.send_error(404)
            return None
        stat = os.fstat(body.fileno())
        tag = '"%x-%x%s"' % (stat.st_size, stat.st_mtime_ns, "-gzip" if gzip else "")
        # The tests' stand-in for a host that sends no validators and no caching rules.
        plain = bool(os.environ.get("TTT_SERVE_PLAIN"))
        if not plain and tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            body.close()
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return None
        self.send_response(200)
        if not plain:
            self.send_header("ETag", tag)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(stat.st_size))
        if gzip:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        # Asked again on each visit, so that a new build is seen; offline, the service worker
        # answers instead.
        if not plain:
            self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return body

    def copyfile(self, source, outputfile):
        super().copyfile(source, outputfile)
        count = os.environ.get("TTT_SERVE_COUNT")
        if count:
            with SiteHandler.counting:
                SiteHandler.sent += os.fstat(source.fileno()).st_size
                with open(count + ".part", "w") as f:
                    f.write(str(SiteHandler.sent))
                os.replace(count + ".part", count)

    def list_directory(self, path):
        self.send_error(404)
        return None

    def log_message(self, *args):
        pass


def main():
    if len(sys.argv) not in (2, 3) or not os.path.isdir(sys.argv[1]):
        sys.exit("usage: serve.py SITE_DIR [PORT]")
    site = os.path.realpath(sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 0
    handler = functools.partial(SiteHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"serving http://127.0.0.1:{server.server_address[1]}/ - Ctrl-C stops", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
