#!/usr/bin/env python3
"""Loopback update server: serves an update set (version files, patch
bundles, base packages and file maps) over plain and ranged HTTP GETs.

    update_server.py ROOT [--login HOST:PORT] [--fault PATH=MODE[,key=value...]]...

Listens on 127.0.0.1 on a free port and prints "listening 127.0.0.1:PORT".

Files: GET/HEAD /NAME serves ROOT/NAME (nothing outside ROOT); "Range:
bytes=A-[B]" gets 206 with that slice. When ROOT/NAME is missing but
ROOT/NAME.in exists, that template is served with {BASE_URL} (this server's
"http://127.0.0.1:PORT"), {LOGIN_IP} and {LOGIN_PORT} filled in.

Faults, per path, set by --fault or by a control request:
  GET /_control?path=/NAME&mode=MODE[&count=N][&after=B][&ms=T][&to=/OTHER][&code=C]
  modes:  drop     headers with the full length, B bytes (default half), then the connection closes
          stall    the same, but the connection stays silent for T ms (default 60000) before it closes
          corrupt  the body with one byte changed in every 1000 (the length stays)
          norange  a Range is answered with 200 and the whole file
          slow     the body at R bytes a second (rate=R, default 50000), Range honoured; rate=2
                   trickles the body a byte every half second
          oversize the body followed by N more bytes (extra=N, default 1048576), with a
                   Content-Length that counts them, or none at all (length=no)
          redirect 302 to /OTHER (default: the same path again, without the fault)
          status   answers with code C (default 500)
          clear    removes the path's fault
  count: the fault applies to that many requests, then the path is served normally.
  method: the fault applies to requests of that method only (GET or HEAD).
GET /r/N/NAME redirects N times before serving NAME.
POST /NAME (the usage statistics, the logon report) is taken as a collector takes it:
its body is read and dropped, the answer is 200 "ok" (a "status" fault of the path
answers its code instead).
GET /_log gives the requests so far, one "METHOD PATH RANGE" line each; GET /_reset
clears the faults and the log.
"""
import http.server
import os
import sys
import threading
import time
import urllib.parse

ROOT = None
LOGIN = ("127.0.0.1", "0")
FAULTS = {}
LOG = []
LOCK = threading.Lock()


def parse_fault(rule):
    path, _, rest = rule.partition("=")
    mode, *options = rest.split(",")
    fault = {"mode": mode}
    for option in options:
        key, _, value = option.partition("=")
        fault[key] = value
    return path, fault


def take_fault(path, method):
    with LOCK:
        fault = FAULTS.get(path)
        if fault is None or fault.get("method", method) != method:
            return None
        if "count" in fault:
            left = int(fault["count"])
            if left <= 0:
                del FAULTS[path]
                return None
            fault["count"] = str(left - 1)
        return dict(fault)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def answer(self, code, body=b"", headers=None, head_only=False, rate=0, length=True):
        self.send_response(code)
        for key, value in (headers or {}).items():
            self.send_header(key, value)
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if head_only:
            return
        if rate <= 0:
            self.wfile.write(body)
            return
        chunk = max(1, rate // 20)
        for at in range(0, len(body), chunk):
            self.wfile.write(body[at:at + chunk])
            self.wfile.flush()
            time.sleep(chunk / float(rate))

    def content(self, name):
        root = os.path.realpath(ROOT)
        path = os.path.realpath(os.path.join(root, name))
        if not path.startswith(root + os.sep):
            return None
        if os.path.isfile(path):
            with open(path, "rb") as f:
                return f.read()
        if os.path.isfile(path + ".in"):
            with open(path + ".in", "r", encoding="utf-8") as f:
                text = f.read()
            base = "http://127.0.0.1:%d" % self.server.server_address[1]
            text = text.replace("{BASE_URL}", base).replace("{LOGIN_IP}", LOGIN[0]).replace("{LOGIN_PORT}", LOGIN[1])
            return text.encode("utf-8")
        return None

    def partial(self, data, after, hold_ms):
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data[:after])
        self.wfile.flush()
        if hold_ms:
            time.sleep(hold_ms / 1000.0)
        self.close_connection = True

    def serve(self, head_only):
        url = urllib.parse.urlsplit(self.path)
        path = urllib.parse.unquote(url.path)
        query = urllib.parse.parse_qs(url.query)
        with LOCK:
            LOG.append("%s %s %s" % (self.command, self.path, self.headers.get("Range", "-")))
        if path == "/_log":
            with LOCK:
                return self.answer(200, ("\n".join(LOG) + "\n").encode())
        if path == "/_reset":
            with LOCK:
                FAULTS.clear()
                LOG.clear()
            return self.answer(200, b"reset")
        if path == "/_control":
            target = query.get("path", [""])[0]
            mode = query.get("mode", ["clear"])[0]
            with LOCK:
                if mode == "clear":
                    FAULTS.pop(target, None)
                else:
                    fault = {"mode": mode}
                    for key in ("count", "after", "ms", "to", "code", "method", "rate", "extra", "length"):
                        if key in query:
                            fault[key] = query[key][0]
                    FAULTS[target] = fault
            return self.answer(200, b"ok")
        if path.startswith("/r/"):
            hops, _, rest = path[3:].partition("/")
            left = int(hops) if hops.isdigit() else 0
            location = "/%s" % rest if left <= 1 else "/r/%d/%s" % (left - 1, rest)
            return self.answer(302, b"moved", {"Location": location}, head_only)

        fault = take_fault(path, self.command)
        mode = fault["mode"] if fault else ""
        if mode == "status":
            return self.answer(int(fault.get("code", "500")), b"status body", None, head_only)
        if mode == "redirect":
            return self.answer(302, b"moved", {"Location": fault.get("to", path)}, head_only)
        data = self.content(path.lstrip("/"))
        if data is None:
            return self.answer(404, b"not found", None, head_only)
        if mode == "corrupt":
            body = bytearray(data)
            for i in range(0, len(body), 1000):
                body[i] ^= 0xFF
            data = bytes(body)
        if mode == "oversize":
            data += b"\0" * int(fault.get("extra", "1048576"))
            return self.answer(200, data, None, head_only, length=fault.get("length", "yes") != "no")
        if not head_only and mode in ("drop", "stall"):
            after = int(fault.get("after", str(len(data) // 2)))
            hold = int(fault.get("ms", "60000")) if mode == "stall" else 0
            return self.partial(data, after, hold)
        rate = int(fault.get("rate", "50000")) if mode == "slow" else 0
        rng = self.headers.get("Range")
        if rng and rng.startswith("bytes=") and mode != "norange":
            first, _, last = rng[6:].partition("-")
            start = int(first) if first else 0
            end = min(int(last), len(data) - 1) if last else len(data) - 1
            if start >= len(data):
                return self.answer(416, b"", {"Content-Range": "bytes */%d" % len(data)}, head_only)
            return self.answer(206, data[start:end + 1],
                               {"Content-Range": "bytes %d-%d/%d" % (start, end, len(data))}, head_only, rate)
        self.answer(200, data, None, head_only, rate)

    def do_GET(self):
        self.serve(False)

    def do_HEAD(self):
        self.serve(True)

    def do_POST(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        with LOCK:
            LOG.append("POST %s -" % self.path)
        try:
            left = int(self.headers.get("Content-Length", "0"))
        except ValueError:
            left = 0
        while left > 0:
            chunk = self.rfile.read(min(left, 65536))
            if not chunk:
                break
            left -= len(chunk)
        fault = take_fault(path, "POST")
        if fault and fault["mode"] == "status":
            return self.answer(int(fault.get("code", "500")), b"status body")
        self.answer(200, b"ok")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients that give up or drop are part of the tests


def main(argv):
    global ROOT, LOGIN
    args = argv[1:]
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    ROOT = args.pop(0)
    while args:
        option = args.pop(0)
        value = args.pop(0) if args else ""
        if option == "--login":
            host, _, port = value.rpartition(":")
            LOGIN = (host or "127.0.0.1", port or "0")
        elif option == "--fault":
            path, fault = parse_fault(value)
            FAULTS[path] = fault
        else:
            print("update_server: unknown option %s" % option, file=sys.stderr)
            return 2
    server = Server(("127.0.0.1", 0), Handler)
    print("listening 127.0.0.1:%d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
