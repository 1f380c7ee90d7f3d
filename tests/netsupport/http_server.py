#!/usr/bin/env python3
"""Loopback HTTP server for the HTTP client and downloader tests.

    http_server.py ROOT

Listens on 127.0.0.1 on a free port and prints "listening 127.0.0.1:PORT".
Paths:
  /files/NAME            GET/HEAD a file under ROOT; honours "Range: bytes=A-[B]"
  /drop/NAME[?after=N]   GET: headers with the full length, N bytes of the file (default half), then
                         the connection closes; HEAD: the full length
  /stall?ms=N            waits N ms before answering "late"
  /redirect?to=PATH      301 to PATH (GET and POST)
  /loop                  302 to itself, for ever
  /hold/NAME             GET/HEAD: says nothing until /release (at most 20 s), then serves NAME as
                         /files/ does; logs "HOLD released|expired METHOD PATH"
  /release               lets every held request go on
  /norange/NAME          GET/HEAD NAME as /files/ does, but answers a Range with 200 and the whole file
  /status/CODE           answers with that status and a short body
  /echo                  POST: answers 200 with the request body
  /_log                  the requests so far, one "METHOD PATH RANGE" line each
"""
import http.server
import os
import sys
import threading
import time
import urllib.parse

ROOT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.getcwd()
LOG = []
LOG_LOCK = threading.Lock()
RELEASED = threading.Event()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def record(self):
        with LOG_LOCK:
            LOG.append("%s %s %s" % (self.command, self.path, self.headers.get("Range", "-")))

    def answer(self, code, body=b"", headers=None, head_only=False):
        self.send_response(code)
        for k, v in (headers or {}).items():
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not head_only:
            self.wfile.write(body)

    def file_path(self, name):
        path = os.path.abspath(os.path.join(ROOT, urllib.parse.unquote(name)))
        if not path.startswith(ROOT + os.sep) or not os.path.isfile(path):
            return None
        return path

    def serve_file(self, name, head_only, ranges=True):
        path = self.file_path(name)
        if path is None:
            return self.answer(404, b"not found", head_only=head_only)
        data = open(path, "rb").read()
        rng = self.headers.get("Range") if ranges else None
        if rng and rng.startswith("bytes="):
            first, _, last = rng[6:].partition("-")
            start = int(first)
            end = int(last) if last else len(data) - 1
            if start >= len(data):
                return self.answer(416, b"", {"Content-Range": "bytes */%d" % len(data)}, head_only)
            return self.answer(206, data[start:end + 1],
                               {"Content-Range": "bytes %d-%d/%d" % (start, end, len(data))}, head_only)
        self.answer(200, data, None, head_only)

    def route(self, head_only=False):
        self.record()
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        if url.path.startswith("/files/"):
            return self.serve_file(url.path[len("/files/"):], head_only)
        if url.path.startswith("/drop/"):
            path = self.file_path(url.path[len("/drop/"):])
            if path is None:
                return self.answer(404, b"not found", head_only=head_only)
            data = open(path, "rb").read()
            if head_only:
                return self.answer(200, data, None, True)
            after = int(query.get("after", [str(len(data) // 2)])[0])
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data[:after])
            self.wfile.flush()
            self.close_connection = True
            return
        if url.path == "/stall":
            time.sleep(int(query.get("ms", ["1000"])[0]) / 1000.0)
            return self.answer(200, b"late")
        if url.path.startswith("/hold/"):
            released = RELEASED.wait(20)
            with LOG_LOCK:
                LOG.append("HOLD %s %s %s" % ("released" if released else "expired", self.command, url.path))
            return self.serve_file(url.path[len("/hold/"):], head_only)
        if url.path == "/release":
            RELEASED.set()
            return self.answer(200, b"released")
        if url.path.startswith("/norange/"):
            return self.serve_file(url.path[len("/norange/"):], head_only, ranges=False)
        if url.path == "/loop":
            return self.answer(302, b"again", {"Location": "/loop"})
        if url.path == "/redirect":
            return self.answer(301, b"moved", {"Location": query.get("to", ["/"])[0]})
        if url.path.startswith("/status/"):
            return self.answer(int(url.path[len("/status/"):]), b"status body")
        if url.path == "/_log":
            with LOG_LOCK:
                return self.answer(200, ("\n".join(LOG) + "\n").encode())
        self.answer(404, b"not found", head_only=head_only)

    def do_GET(self):
        self.route()

    def do_HEAD(self):
        self.route(head_only=True)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length) if length else b""
        url = urllib.parse.urlsplit(self.path)
        if url.path == "/echo":
            self.record()
            return self.answer(200, body, {"X-Body-Length": str(len(body))})
        self.route()


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients that time out or drop are part of the tests


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print("listening 127.0.0.1:%d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
