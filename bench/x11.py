"""What the benchmark asks of the X server, through Xlib and XInput 2 (ctypes, no extra
packages): when a window is mapped and when a click's button comes up, as the server delivers
them, and the desktop's managed windows with their process, title and place on the screen."""

import ctypes
import select
import threading
import time

MAP_NOTIFY = 19
GENERIC_EVENT = 35
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
XI_ALL_DEVICES = 0
XI_RAW_BUTTON_RELEASE = 16

_x = ctypes.cdll.LoadLibrary("libX11.so.6")
_xi = ctypes.cdll.LoadLibrary("libXi.so.6")
_x.XOpenDisplay.restype = ctypes.c_void_p
_x.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x.XDefaultRootWindow.restype = ctypes.c_ulong
_x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x.XConnectionNumber.argtypes = [ctypes.c_void_p]
_x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
_x.XPending.argtypes = [ctypes.c_void_p]
_x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
_x.XFlush.argtypes = [ctypes.c_void_p]
_x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x.XInternAtom.restype = ctypes.c_ulong
_x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_x.XQueryExtension.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.POINTER(ctypes.c_int),
                               ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
_x.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
    ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_void_p)]
_x.XFree.argtypes = [ctypes.c_void_p]
_x.XGetGeometry.argtypes = [
    ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint),
    ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint)]
_x.XTranslateCoordinates.argtypes = [
    ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong)]


class _XIEventMask(ctypes.Structure):
    _fields_ = [("deviceid", ctypes.c_int), ("mask_len", ctypes.c_int),
                ("mask", ctypes.POINTER(ctypes.c_ubyte))]


_xi.XIQueryVersion.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                               ctypes.POINTER(ctypes.c_int)]
_xi.XISelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_XIEventMask),
                               ctypes.c_int]

# A window can go between listing it and asking about it; that is no reason to stop.
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
_x.XSetErrorHandler(_ERROR_HANDLER)


def _open():
    display = _x.XOpenDisplay(None)
    if not display:
        raise RuntimeError("cannot open the X display")
    return display


class Watcher:
    """Notes, in a thread of its own, when the next ordinary top-level window is mapped and when
    a pointer button last came up anywhere on the display (XInput 2's raw events reach every
    client that asks, whichever window gets the click)."""

    def __init__(self):
        self.display = _open()
        root = _x.XDefaultRootWindow(self.display)
        _x.XSelectInput(self.display, root, SUBSTRUCTURE_NOTIFY_MASK)
        opcode, event, error = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        if not _x.XQueryExtension(self.display, b"XInputExtension", ctypes.byref(opcode),
                                  ctypes.byref(event), ctypes.byref(error)):
            raise RuntimeError("the X server has no XInput extension")
        self.xi_opcode = opcode.value
        major, minor = ctypes.c_int(2), ctypes.c_int(2)
        _xi.XIQueryVersion(self.display, ctypes.byref(major), ctypes.byref(minor))
        bits = (ctypes.c_ubyte * 4)()
        bits[XI_RAW_BUTTON_RELEASE >> 3] |= 1 << (XI_RAW_BUTTON_RELEASE & 7)
        mask = _XIEventMask(XI_ALL_DEVICES, len(bits), bits)
        _xi.XISelectEvents(self.display, root, ctypes.byref(mask), 1)
        _x.XSync(self.display, 0)
        self.fd = _x.XConnectionNumber(self.display)
        self.mapped = None
        self.armed = False
        self.released = None  # (monotonic, wall clock) of the last button release
        self.releases = 0
        self.lock = threading.Condition()
        self.event = (ctypes.c_ulong * 24)()
        self.stop = False
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def close(self):
        self.stop = True
        self.thread.join()

    def arm(self):
        self.mapped = None
        self.armed = True

    def release_count(self):
        with self.lock:
            return self.releases

    def wait_release(self, after, timeout=5):
        """The times of the first button release after release number `after`."""
        with self.lock:
            if not self.lock.wait_for(lambda: self.releases > after, timeout):
                raise TimeoutError("the X server reported no click")
            return self.released

    def run(self):
        while not self.stop:
            select.select([self.fd], [], [], 0.1)
            while _x.XPending(self.display):
                _x.XNextEvent(self.display, self.event)
                now, wall = time.monotonic(), time.time()
                kind = self.event[0] & 0xFFFFFFFF
                if kind == MAP_NOTIFY:
                    override_redirect = self.event[6] & 0xFFFFFFFF
                    if not override_redirect and self.armed:
                        self.mapped = now
                        self.armed = False
                elif kind == GENERIC_EVENT:
                    extension = self.event[4] & 0xFFFFFFFF
                    evtype = self.event[4] >> 32
                    # Every device reports the one release (the XTEST slave and its master):
                    # the first one is when the server had it.
                    if extension == self.xi_opcode and evtype == XI_RAW_BUTTON_RELEASE:
                        with self.lock:
                            if not self.released or now - self.released[0] > 0.002:
                                self.released = (now, wall)
                                self.releases += 1
                                self.lock.notify_all()
        _x.XCloseDisplay(self.display)


class Screen:
    """The desktop's managed windows, for the thread that made it."""

    def __init__(self):
        self.display = _open()
        self.root = _x.XDefaultRootWindow(self.display)
        atom = lambda name: _x.XInternAtom(self.display, name, 0)
        self.client_list = atom(b"_NET_CLIENT_LIST")
        self.wm_pid = atom(b"_NET_WM_PID")
        self.wm_name = atom(b"_NET_WM_NAME")
        self.utf8 = atom(b"UTF8_STRING")

    def _property(self, window, prop, kind, length=4096):
        actual, fmt = ctypes.c_ulong(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        status = _x.XGetWindowProperty(self.display, window, prop, 0, length, 0, kind,
                                       ctypes.byref(actual), ctypes.byref(fmt),
                                       ctypes.byref(count), ctypes.byref(after),
                                       ctypes.byref(data))
        if status != 0 or not data.value:
            return None, 0
        try:
            if fmt.value == 32:  # Xlib hands 32-bit items over as longs
                return list((ctypes.c_ulong * count.value).from_address(data.value)), 32
            return ctypes.string_at(data.value, count.value * fmt.value // 8), fmt.value
        finally:
            _x.XFree(data)

    def windows(self):
        """The managed top-level windows, as the window manager lists them."""
        _x.XSync(self.display, 0)
        items, _ = self._property(self.root, self.client_list, 33)  # XA_WINDOW
        return items or []

    def pid(self, window):
        items, _ = self._property(window, self.wm_pid, 6)  # XA_CARDINAL
        return items[0] if items else None

    def title(self, window):
        text, _ = self._property(window, self.wm_name, self.utf8)
        if text is None:
            text, _ = self._property(window, 39, 31)  # WM_NAME, STRING
        return (text or b"").decode("utf-8", "replace")

    def geometry(self, window):
        """The window's client area on the screen: left, top, width, height."""
        root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = (ctypes.c_uint() for _ in range(4))
        if not _x.XGetGeometry(self.display, window, ctypes.byref(root), ctypes.byref(x),
                               ctypes.byref(y), ctypes.byref(width), ctypes.byref(height),
                               ctypes.byref(border), ctypes.byref(depth)):
            return None
        left, top, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        _x.XTranslateCoordinates(self.display, window, self.root, 0, 0, ctypes.byref(left),
                                 ctypes.byref(top), ctypes.byref(child))
        return left.value, top.value, width.value, height.value

    def windows_of(self, pids):
        """The managed windows that belong to one of `pids`."""
        return [w for w in self.windows() if self.pid(w) in pids]

    def close(self):
        _x.XCloseDisplay(self.display)
