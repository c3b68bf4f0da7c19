#!/usr/bin/python3
"""Prints what the pointer's cursor looks like on the X display (XFixes): a
digest of its pixels, its size and its hot spot, so that a test can tell one
cursor from another. With a file name, also writes the image there as a PPM
(on black)."""
import ctypes
import hashlib
import sys


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


x11 = ctypes.CDLL("libX11.so.6")
xfixes = ctypes.CDLL("libXfixes.so.3")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("pointer_cursor.py: cannot open the display")
image = xfixes.XFixesGetCursorImage(display).contents
argb = [image.pixels[i] & 0xFFFFFFFF for i in range(image.width * image.height)]
digest = hashlib.sha1(b"".join(p.to_bytes(4, "little") for p in argb)).hexdigest()[:12]
print(f"{digest} {image.width}x{image.height} hot {image.xhot},{image.yhot}")
if len(sys.argv) > 1:
    with open(sys.argv[1], "wb") as out:
        out.write(f"P6 {image.width} {image.height} 255\n".encode())
        out.write(bytes(c for p in argb for c in ((p >> 16) & 255, (p >> 8) & 255, p & 255)))
