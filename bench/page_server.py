"""A realistic page of the service for the benchmark: a stylesheet, a script of some tens of KB,
two images and a table of a few hundred rows. The page reports its `load` event back; on the
bench's word it walks through a chain of pages, reporting each load."""

import http.server
import struct
import threading
import time
import urllib.parse
import zlib

ROWS = 300


def png(width, height, rgb):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    row = b"\x00" + bytes(rgb) * width
    raw = zlib.compress(row * height)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b"")


STYLE = b"""
body { font-family: sans-serif; margin: 0; background: #f6f7f9; }
header { background: #2f6f9f; color: white; padding: 12px 20px; }
table { border-collapse: collapse; width: 100%; }
td, th { border: 1px solid #ccd; padding: 4px 8px; text-align: left; }
tr:nth-child(even) { background: #eef1f4; }
.num { text-align: right; font-variant-numeric: tabular-nums; }
""" * 4

SCRIPT = ("".join(
    f"function rowTotal{i}(q, p) {{ var t = q * p; if (t > {i}) {{ t = Math.round(t * 100) / 100; }}"
    f" return t.toFixed(2); }}\n" for i in range(600)) + """
function report(n) { fetch('/loaded?n=' + n, {cache: 'no-store'}); }
function next(n) { location.href = '/?n=' + (n + 1); }
window.addEventListener('load', function () {
  var n = Number(new URLSearchParams(location.search).get('n') || 0);
  report(n);
  if (n > 0 && n < LAST) { next(n); return; }
  if (n > 0) return;
  var timer = setInterval(function () {
    fetch('/command', {cache: 'no-store'}).then(function (r) { return r.text(); }).then(function (c) {
      if (c === 'go') { clearInterval(timer); next(0); }
    });
  }, 200);
});
""").encode()


def page(n):
    rows = "".join(
        f"<tr><td>{i:05d}</td><td>商品{i}</td><td>仓库{i % 7}</td><td class=num>{i * 3 % 97}</td>"
        f"<td class=num>{(i * 17 % 1000) / 10:.2f}</td></tr>" for i in range(ROWS))
    return (f"<!DOCTYPE html><html><head><meta charset=utf-8><title>库存 {n}</title>"
            f"<link rel=stylesheet href=/style.css><script src=/app.js></script></head><body>"
            f"<header><img src=/logo.png alt=''> 进销存 · 库存一览 {n}</header>"
            f"<img src=/chart.png alt=''><table><tr><th>编号</th><th>商品</th><th>仓库</th>"
            f"<th>数量</th><th>单价</th></tr>{rows}</table></body></html>").encode()


class PageServer:
    """Serves the page on 127.0.0.1 in a thread; the bench reads the load times it records."""

    def __init__(self, last_page):
        self.loads = {}
        self.command = "wait"
        self.lock = threading.Condition()
        self.assets = {
            "/style.css": ("text/css", STYLE),
            "/app.js": ("application/javascript", SCRIPT.replace(b"LAST", str(last_page).encode())),
            "/logo.png": ("image/png", png(120, 40, (255, 255, 255))),
            "/chart.png": ("image/png", png(600, 200, (47, 111, 159))),
        }
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"
            # As a production server does: otherwise the body's last segment waits for the
            # client's delayed ACK, 40 ms per response, which measures the fixture, not the client.
            disable_nagle_algorithm = True

            def log_message(self, *args):
                pass

            def do_GET(self):
                # Through the proxy the request line holds the whole address.
                url = urllib.parse.urlsplit(self.path)
                path = url.path or "/"
                n = int(urllib.parse.parse_qs(url.query).get("n", ["0"])[0])
                if path == "/loaded":
                    with server.lock:
                        server.loads[n] = time.monotonic()
                        server.lock.notify_all()
                    return self.reply("text/plain", b"")
                if path == "/command":
                    return self.reply("text/plain", server.command.encode())
                if path in server.assets:
                    return self.reply(*server.assets[path])
                if path == "/":
                    return self.reply("text/html; charset=utf-8", page(n))
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()

            def reply(self, kind, body):
                self.send_response(200)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Cache-Control", "no-store" if kind.startswith("text/html")
                                 or kind == "text/plain" else "max-age=3600")
                self.end_headers()
                self.wfile.write(body)

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def reset(self):
        with self.lock:
            self.loads = {}
            self.command = "wait"

    def wait_load(self, n, timeout):
        with self.lock:
            if not self.lock.wait_for(lambda: n in self.loads, timeout):
                raise TimeoutError(f"page {n} did not load")
            return self.loads[n]

    def stop(self):
        self.httpd.shutdown()
