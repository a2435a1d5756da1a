#!/usr/bin/env python3
"""Realistic pages of the service for the benchmark and the screenshot: lists of a few hundred
rows, a report with charts, a 2,000-row list, a pop-up with an order's details and an export
that answers a spreadsheet attachment, all under a menu of in-app links. Every page loads the
same stylesheet, a script of some tens of KB and two images.

The menu, the toolbar and the pop-up's close button sit at fixed places in the page, so that the
benchmark's clicks (real X input) land on them whatever the window's frame. Pages report what
the benchmark waits for with fetch('/report/...'): their `load` (with the page's own clock),
where the pointer first moved in them, and frames a second while the big list scrolls.

Run alone (for the screenshot) it prints its port on the first line, appends "LOADED <page>" to
--events for each load, and stops after --lifetime seconds."""

import argparse
import http.server
import io
import itertools
import struct
import threading
import time
import urllib.parse
import zipfile
import zlib

ROWS = 300
BIG_ROWS = 2000
# How long the big list counts its frames once it starts to scroll.
FPS_WINDOW_MS = 3000

HEADER_HEIGHT = 48
MENU_WIDTH = 168
MENU_ITEM_HEIGHT = 40
TOOL_LEFT, TOOL_WIDTH, TOOL_GAP = 560, 112, 8
CLOSE_BUTTON = (16, 12, 96, 32)  # the pop-up's: left, top, width, height

# The menu: address, title. The first is also the start page "/".
MENU = [
    ("/stock", "库存一览"),
    ("/purchase", "采购订单"),
    ("/sales", "销售订单"),
    ("/customers", "客户资料"),
    ("/report", "月度报表"),
    ("/items", "商品档案"),
]
BIG_LIST = MENU.index(("/items", "商品档案"))
TOOLS = ["查看单据", "导出 Excel", "打印"]
POPUP_TOOL, EXPORT_TOOL = 0, 1


def menu_point(index):
    """Where menu item `index` is in the page's viewport (CSS pixels)."""
    return MENU_WIDTH // 2, HEADER_HEIGHT + MENU_ITEM_HEIGHT * index + MENU_ITEM_HEIGHT // 2


def tool_point(index):
    return TOOL_LEFT + (TOOL_WIDTH + TOOL_GAP) * index + TOOL_WIDTH // 2, HEADER_HEIGHT // 2


def close_point():
    left, top, width, height = CLOSE_BUTTON
    return left + width // 2, top + height // 2


def scroll_point():
    """A point over the list, below the header and right of the menu."""
    return MENU_WIDTH + 400, 480


def png(width, height, rgb, rects=()):
    """An RGB image of one colour with rectangles (left, top, width, height, colour) on it."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    pixels = [bytearray(bytes(rgb) * width) for _ in range(height)]
    for left, top, w, h, colour in rects:
        for y in range(max(top, 0), min(top + h, height)):
            pixels[y][left * 3:(left + w) * 3] = bytes(colour) * w
    raw = zlib.compress(b"".join(b"\x00" + bytes(row) for row in pixels))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b"")


def chart():
    """Twelve months of sales and purchases as bars over grid lines."""
    rects = [(40, y, 550, 1, (214, 222, 230)) for y in range(20, 181, 32)]
    rects.append((40, 180, 550, 2, (120, 130, 140)))
    for month in range(12):
        sales = 60 + (month * 37) % 100
        purchases = 40 + (month * 53) % 90
        left = 48 + month * 45
        rects.append((left, 180 - sales, 16, sales, (47, 111, 159)))
        rects.append((left + 18, 180 - purchases, 16, purchases, (242, 153, 74)))
    return png(600, 200, (255, 255, 255), rects)


def logo():
    """The service's mark on the header's blue: three stacked boxes."""
    boxes = [(8, 22, 12, 12, (255, 255, 255)), (22, 22, 12, 12, (180, 214, 240)),
             (15, 8, 12, 12, (255, 255, 255))]
    return png(40, 40, (47, 111, 159), boxes)


STYLE = (b"""
body { font-family: sans-serif; margin: 0; background: #f6f7f9; }
header { background: #2f6f9f; color: white; padding: 12px 20px; }
table { border-collapse: collapse; width: 100%; }
td, th { border: 1px solid #ccd; padding: 4px 8px; text-align: left; }
tr:nth-child(even) { background: #eef1f4; }
.num { text-align: right; font-variant-numeric: tabular-nums; }
""" * 4) + f"""
body {{ font-size: 14px; color: #223; }}
header {{ position: fixed; top: 0; left: 0; right: 0; height: {HEADER_HEIGHT}px; box-sizing: border-box;
  padding: 4px 16px; display: flex; align-items: center; gap: 12px; z-index: 2;
  font-size: 16px; font-weight: bold; }}
header img {{ height: 32px; width: 32px; }}
header .user {{ margin-left: auto; font-size: 13px; font-weight: normal; opacity: .85; }}
nav.menu {{ position: fixed; top: {HEADER_HEIGHT}px; left: 0; bottom: 0; width: {MENU_WIDTH}px;
  background: #24384b; z-index: 2; }}
nav.menu a {{ display: block; height: {MENU_ITEM_HEIGHT}px; line-height: {MENU_ITEM_HEIGHT}px;
  padding-left: 24px; color: #d8e2ec; text-decoration: none; box-sizing: border-box; }}
nav.menu a:hover {{ background: #33506b; color: white; }}
nav.menu a.here {{ background: #f6f7f9; color: #24384b; font-weight: bold; }}
.tools {{ position: fixed; top: 8px; left: {TOOL_LEFT}px; z-index: 3; display: flex;
  gap: {TOOL_GAP}px; }}
.tools a, .tools button {{ display: block; width: {TOOL_WIDTH}px; height: 32px; box-sizing: border-box;
  border: 1px solid #9cc0dc; border-radius: 3px; background: #3c82b8; color: white; font: inherit;
  font-size: 13px; text-align: center; line-height: 30px; text-decoration: none; padding: 0; cursor: pointer; }}
main {{ margin: {HEADER_HEIGHT}px 0 0 {MENU_WIDTH}px; padding: 12px 16px; }}
main h1 {{ font-size: 18px; margin: 4px 0 10px; }}
.filters {{ display: flex; gap: 10px; margin-bottom: 10px; align-items: center; }}
.filters input, .filters select {{ height: 26px; border: 1px solid #bbc; padding: 0 6px; }}
.summary {{ display: flex; gap: 12px; margin: 10px 0; }}
.summary div {{ background: white; border: 1px solid #dde; padding: 8px 14px; min-width: 120px; }}
.summary b {{ display: block; font-size: 18px; color: #2f6f9f; }}
.state-done {{ color: #2a7d2a; }} .state-open {{ color: #b26a00; }}
.pager {{ margin: 12px 0 24px; color: #667; }}
.close {{ position: fixed; left: {CLOSE_BUTTON[0]}px; top: {CLOSE_BUTTON[1]}px; width: {CLOSE_BUTTON[2]}px;
  height: {CLOSE_BUTTON[3]}px; }}
.detail {{ padding: 56px 16px 16px; }}
""".encode()

SCRIPT = ("".join(
    f"function rowTotal{i}(q, p) {{ var t = q * p; if (t > {i}) {{ t = Math.round(t * 100) / 100; }}"
    f" return t.toFixed(2); }}\n" for i in range(600)) + """
(function () {
  function send(what) { fetch('/report/' + what, {cache: 'no-store'}).catch(function () {}); }
  var page = location.pathname + location.search;
  window.addEventListener('load', function () {
    var now = Date.now();
    send('load?t=' + now + '&page=' + encodeURIComponent(page));
    // The frame after the load's is on the screen: a browser may drop clicks before it.
    requestAnimationFrame(function () {
      requestAnimationFrame(function () { send('painted?page=' + encodeURIComponent(page)); });
    });
  });
  // Where the pointer is in the page tells the benchmark where the page sits on the screen.
  // Only the start page and the pop-ups say so, so that the day's other pages do no extra work.
  if (location.pathname === '/' || location.pathname === '/detail') {
    var told = 0;
    window.addEventListener('mousemove', function (e) {
      if (told++ < 4) send('pointer?x=' + e.clientX + '&y=' + e.clientY + '&page=' + encodeURIComponent(page));
    });
  }
  if (location.pathname === '/items') {
    var begin = null, frames = 0, moved = 0, lastY = 0;
    var tick = function (now) {
      if (now - begin >= FPS_WINDOW) {
        send('fps?frames=' + frames + '&moved=' + moved + '&ms=' + (now - begin).toFixed(1) + '&y=' + window.scrollY);
        return;
      }
      frames++;
      if (window.scrollY !== lastY) { moved++; lastY = window.scrollY; }
      requestAnimationFrame(tick);
    };
    window.addEventListener('scroll', function () {
      if (begin !== null) return;
      begin = performance.now();
      lastY = window.scrollY;
      requestAnimationFrame(tick);
    }, {passive: true});
  }
})();
function openDetail() {
  var id = Date.now() % 100000000;
  window.open('/detail?id=' + id, 'detail' + id, 'width=640,height=480');
}
""").replace("FPS_WINDOW", str(FPS_WINDOW_MS)).encode()

GOODS = ["办公椅", "打印纸", "硒鼓", "文件柜", "订书机", "白板笔", "显示器", "键盘", "鼠标", "路由器",
         "保温杯", "收纳箱", "工作服", "安全帽", "手套", "胶带", "包装箱", "标签纸", "扫码枪", "电池"]
SPECS = ["A4 70g", "黑色", "标准型", "大号", "小号", "24寸", "无线", "加厚", "500张/包", "10个/箱"]
COMPANIES = ["华东贸易", "金川实业", "恒通物流", "明远科技", "瑞丰商行", "东湖电器", "新兴五金", "长青文具",
             "天和百货", "嘉禾建材", "广源食品", "鼎盛包装"]
PEOPLE = ["王丽", "李强", "张敏", "刘洋", "陈静", "杨帆", "赵磊", "周婷"]
REGIONS = ["上海", "杭州", "南京", "苏州", "合肥", "宁波", "无锡", "武汉"]
STATES = [("已完成", "done"), ("待审核", "open"), ("已发货", "done"), ("部分入库", "open")]


def money(i, scale=1):
    return f"{(i * 7919 % 100000) / 100 * scale:,.2f}"


def stock_rows(count):
    return "".join(
        f"<tr><td>SP{i:05d}</td><td>{GOODS[i % 20]}</td><td>{SPECS[i % 10]}</td><td>仓库{i % 7 + 1}</td>"
        f"<td class=num>{i * 3 % 97}</td><td class=num>{(i * 17 % 1000) / 10:.2f}</td>"
        f"<td class=num>{money(i)}</td></tr>" for i in range(count))


def order_rows(prefix, partner, count):
    rows = []
    for i in range(count):
        state, kind = STATES[i % 4]
        rows.append(
            f"<tr><td>{prefix}2026{i // 28 % 12 + 1:02d}{i:04d}</td><td>2026-{i // 28 % 12 + 1:02d}-{i % 28 + 1:02d}</td>"
            f"<td>{partner[i % len(partner)]}</td><td>{GOODS[i % 20]}</td><td class=num>{i % 50 + 1}</td>"
            f"<td class=num>{money(i, 3)}</td><td class=state-{kind}>{state}</td></tr>")
    return "".join(rows)


def customer_rows(count):
    return "".join(
        f"<tr><td>KH{i:04d}</td><td>{REGIONS[i % 8]}{COMPANIES[i % 12]}有限公司</td><td>{PEOPLE[i % 8]}</td>"
        f"<td>1{(i * 7349) % 10**10:010d}</td><td>{REGIONS[i % 8]}</td><td class=num>{money(i, 2)}</td></tr>"
        for i in range(count))


def item_rows(count):
    return "".join(
        f"<tr><td>SP{i:05d}</td><td>{GOODS[i % 20]} {SPECS[i % 10]}</td><td>{['个', '箱', '包', '台'][i % 4]}</td>"
        f"<td>{['办公用品', '电子设备', '劳保用品', '包装材料'][i % 4]}</td><td class=num>{(i * 13 % 900) / 10 + 1:.2f}</td>"
        f"<td class=num>{(i * 13 % 900) / 10 * 1.3 + 2:.2f}</td><td class=num>{i * 7 % 500}</td></tr>"
        for i in range(count))


def report_rows():
    return "".join(
        f"<tr><td>2026-{m:02d}</td><td>{['办公用品', '电子设备', '劳保用品', '包装材料', '食品'][c]}</td>"
        f"<td class=num>{money(m * 5 + c, 40)}</td><td class=num>{money(m * 3 + c, 31)}</td>"
        f"<td class=num>{(m * 7 + c * 3) % 30 + 10}.{c}%</td></tr>" for m in range(1, 13) for c in range(5))


def table(heads, rows):
    head = "".join(f"<th>{h}</th>" for h in heads)
    return f"<table><thead><tr>{head}</tr></thead><tbody>{rows}</tbody></table>"


def filters(*labels):
    fields = "".join(f"<label>{label} <input size=10></label>" for label in labels)
    return (f"<div class=filters>{fields}<select><option>全部仓库</option><option>仓库1</option></select>"
            f"<button>查询</button></div>")


CONTENT = {
    "/stock": lambda: filters("商品", "规格") + "<img src=/chart.png alt=''>" + table(
        ["编号", "商品", "规格", "仓库", "数量", "单价", "金额"], stock_rows(ROWS)),
    "/purchase": lambda: filters("单号", "供应商") + table(
        ["单号", "日期", "供应商", "商品", "数量", "金额", "状态"], order_rows("CG", COMPANIES, ROWS)),
    "/sales": lambda: filters("单号", "客户") + table(
        ["单号", "日期", "客户", "商品", "数量", "金额", "状态"], order_rows("XS", COMPANIES[::-1], ROWS)),
    "/customers": lambda: filters("客户", "联系人") + table(
        ["编号", "客户名称", "联系人", "电话", "地区", "应收余额"], customer_rows(ROWS)),
    "/report": lambda: (
        "<div class=summary><div>本月销售额<b>¥ 1,284,530.00</b></div><div>本月采购额<b>¥ 962,118.40</b></div>"
        "<div>毛利率<b>25.1%</b></div><div>库存周转<b>38 天</b></div></div>"
        "<img src=/chart.png alt=''> <img src=/chart.png alt='' style='filter: grayscale(60%)'>"
        + table(["月份", "类别", "销售额", "采购额", "毛利率"], report_rows())),
    "/items": lambda: filters("商品", "类别") + table(
        ["编号", "商品名称", "单位", "类别", "进价", "售价", "库存"], item_rows(BIG_ROWS)),
}


def page(path):
    here = "/stock" if path == "/" else path
    title = dict(MENU)[here]
    menu = "".join(f"<a href={href}{' class=here' if href == here else ''}>{name}</a>"
                   for href, name in MENU)
    key = here.strip("/")
    tools = (f"<div class=tools><button onclick='openDetail()'>{TOOLS[0]}</button>"
             f"<a href='/export?list={key}'>{TOOLS[1]}</a><button>{TOOLS[2]}</button></div>")
    return (f"<!DOCTYPE html><html><head><meta charset=utf-8><title>{title} - 进销存</title>"
            f"<link rel=stylesheet href=/style.css><script src=/app.js></script></head><body>"
            f"<header><img src=/logo.png alt=''> 进销存 · {title}<span class=user>演示商贸有限公司 · 张会计</span>"
            f"</header>{tools}<nav class=menu>{menu}</nav><main><h1>{title}</h1>{CONTENT[here]()}"
            f"<div class=pager>共 {BIG_ROWS if here == '/items' else ROWS} 条</div></main></body></html>"
            ).encode()


def detail(order):
    lines = "".join(
        f"<tr><td>{k + 1}</td><td>{GOODS[(order + k) % 20]}</td><td>{SPECS[k % 10]}</td>"
        f"<td class=num>{k * 3 % 17 + 1}</td><td class=num>{money(order + k)}</td></tr>" for k in range(12))
    return (f"<!DOCTYPE html><html><head><meta charset=utf-8><title>单据详情 {order}</title>"
            f"<link rel=stylesheet href=/style.css><script src=/app.js></script></head><body>"
            f"<button class=close onclick='window.close()'>关闭</button><div class=detail>"
            f"<h3>销售单 XS{order}</h3><p>客户：{COMPANIES[order % 12]} · 业务员：{PEOPLE[order % 8]}</p>"
            + table(["行", "商品", "规格", "数量", "金额"], lines) + "</div></body></html>").encode()


def spreadsheet(rows):
    """A small workbook, as an export of a list is."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as book:
        book.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types/>')
        cells = "".join(f'<row r="{i + 1}"><c t="inlineStr"><is><t>{GOODS[i % 20]}</t></is></c>'
                        f'<c><v>{i * 3 % 97}</v></c></row>' for i in range(rows))
        book.writestr("xl/worksheets/sheet1.xml", f'<?xml version="1.0"?><worksheet><sheetData>{cells}'
                      f'</sheetData></worksheet>')
    return out.getvalue()


class PageServer:
    """Serves the pages on 127.0.0.1 in a thread and keeps what the pages report, in order."""

    def __init__(self, events_file=None):
        self.events = []
        self.exports = itertools.count(1)
        self.lock = threading.Condition()
        self.events_file = events_file
        self.assets = {
            "/style.css": ("text/css", STYLE),
            "/app.js": ("application/javascript", SCRIPT),
            "/logo.png": ("image/png", logo()),
            "/chart.png": ("image/png", chart()),
            "/favicon.ico": ("image/png", png(16, 16, (47, 111, 159))),
        }
        self.workbook = spreadsheet(BIG_ROWS)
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
                query = {k: v[0] for k, v in urllib.parse.parse_qs(url.query).items()}
                if path.startswith("/report/"):
                    server.record(path[len("/report/"):], query)
                    return self.reply("text/plain", b"")
                if path in server.assets:
                    return self.reply(*server.assets[path])
                if path == "/" or path in CONTENT:
                    return self.reply("text/html; charset=utf-8", page(path))
                if path == "/detail":
                    return self.reply("text/html; charset=utf-8", detail(int(query.get("id", "1"))))
                if path == "/export":
                    return self.export(query.get("list", "stock"))
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()

            def export(self, key):
                title = dict(MENU).get("/" + key, "报表")
                name = f"{title}-{next(server.exports):03d}.xlsx"
                server.record("export", {"name": name, "size": str(len(server.workbook))})
                self.send_response(200)
                self.send_header("Content-Type",
                                 "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")
                self.send_header("Content-Disposition", "attachment; filename=\"export.xlsx\"; "
                                 "filename*=UTF-8''" + urllib.parse.quote(name))
                self.send_header("Content-Length", str(len(server.workbook)))
                self.send_header("Cache-Control", "no-store")
                self.end_headers()
                self.wfile.write(server.workbook)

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

    def record(self, kind, fields):
        arrived = time.monotonic()
        with self.lock:
            self.events.append({"kind": kind, "arrived": arrived, **fields})
            self.lock.notify_all()
        if self.events_file and kind == "load":
            with open(self.events_file, "a", encoding="utf-8") as out:
                out.write(f"LOADED {fields.get('page', '')}\n")

    def mark(self):
        """Where the reports from now on begin."""
        with self.lock:
            return len(self.events)

    def reset(self):
        with self.lock:
            self.events = []

    def wait(self, since, timeout, kind, **match):
        """The first report of `kind` from index `since` on whose fields match (a field's value
        may also be a function of it); its index and the report."""
        def found():
            for index in range(since, len(self.events)):
                event = self.events[index]
                if event["kind"] == kind and all(
                        want(event.get(k)) if callable(want) else event.get(k) == want
                        for k, want in match.items()):
                    return index, event
            return None

        with self.lock:
            result = self.lock.wait_for(found, timeout)
        if not result:
            raise TimeoutError(f"no {kind} report {match or ''} within {timeout} s")
        return result

    def stop(self):
        self.httpd.shutdown()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--events", help="appends LOADED <page> here for every load")
    parser.add_argument("--lifetime", type=float, default=300)
    args = parser.parse_args()
    server = PageServer(args.events)
    print(server.port, flush=True)
    time.sleep(args.lifetime)
    server.stop()


if __name__ == "__main__":
    main()
