#!/usr/bin/env python3
"""Serves the web build to this machine only (127.0.0.1), with nothing cached, so a rebuilt page is
what the browser gets. A file with a precompressed copy beside it (NAME.br, NAME.gz, made by the
build) is sent as that copy with its Content-Encoding when the browser accepts it.

    scripts/web-serve.py build/web/app [--port 8080] [--mount /tests=tests/web]

Prints one line with the address to open; with --port 0 a free port is taken. --mount serves a
second folder under a path prefix (the browser tests put their driver scripts there). /blank.html
is an empty page of the same origin (for tests that look at the page's storage without the game).
"""
import argparse
import functools
import http.server
import os
import sys
import urllib.parse

TYPES = {".wasm": "application/wasm", ".data": "application/octet-stream", ".js": "text/javascript",
         ".script": "text/plain; charset=utf-8", ".webmanifest": "application/manifest+json",
         ".png": "image/png"}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))  # preferred first


class Handler(http.server.SimpleHTTPRequestHandler):
    mounts = {}

    def translate_path(self, path):
        clean = urllib.parse.urlsplit(path).path
        for prefix, folder in self.mounts.items():
            if clean == prefix or clean.startswith(prefix + "/"):
                rest = urllib.parse.unquote(clean[len(prefix):]).lstrip("/")
                full = os.path.realpath(os.path.join(folder, rest))
                # Nothing outside the mounted folder, whatever the address says.
                return full if full == folder or full.startswith(folder + os.sep) else os.path.join(folder, "\0")
        return super().translate_path(path)

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], None) or super().guess_type(path)

    def accepted(self):
        """The encodings the request accepts (q=0 excluded)."""
        out = set()
        for part in self.headers.get("Accept-Encoding", "").split(","):
            name, _, params = part.strip().partition(";")
            if name and params.replace(" ", "") not in ("q=0", "q=0.0"):
                out.add(name.lower())
        return out

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isfile(path):
            accepted = self.accepted()
            for encoding, suffix in ENCODINGS:
                packed = path + suffix
                if encoding in accepted and os.path.isfile(packed) and not self.older(packed, path):
                    return self.send_packed(path, packed, encoding)
        return super().send_head()

    @staticmethod
    def older(packed, path):
        """A copy older than its file is stale (to the second: compressors keep whole seconds)."""
        return int(os.path.getmtime(packed)) < int(os.path.getmtime(path))

    def send_packed(self, path, packed, encoding):
        f = open(packed, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return f

    def do_GET(self):
        if urllib.parse.urlsplit(self.path).path == "/blank.html":
            body = b"<!doctype html><title>blank</title>"
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("TW_SERVE_LOG"):
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that went away half-way through a download is no fault of the server's.
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description="Serve the web build on 127.0.0.1")
    parser.add_argument("root", help="the web build's page folder (build/web/app)")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--mount", action="append", default=[], metavar="/PREFIX=DIR")
    parser.add_argument("--page", default="tidewake.html", help="the page named in the line printed")
    args = parser.parse_args()
    root = os.path.realpath(args.root)
    if not os.path.isfile(os.path.join(root, args.page)):
        sys.exit(f"web-serve: no {args.page} in {root}; build the web preset first")
    for m in args.mount:
        prefix, _, folder = m.partition("=")
        if not prefix.startswith("/") or not folder:
            sys.exit(f"web-serve: --mount wants /PREFIX=DIR, not '{m}'")
        Handler.mounts[prefix.rstrip("/")] = os.path.realpath(folder)
    server = Server(("127.0.0.1", args.port), functools.partial(Handler, directory=root))
    print(f"Tidewake: open http://127.0.0.1:{server.server_address[1]}/{args.page} (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
