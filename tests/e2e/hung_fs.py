#!/usr/bin/python3
"""A file system that never answers: its root can be looked at and entered,
but every lookup of a name in it, every listing and every read sleeps for
ever, as a network volume whose server went away does. One folder, /open,
answers: it lists slow.bmp, whose opening and reads sleep for ever.

    hung_fs.py MOUNTPOINT FSNAME

Runs in the foreground until it is killed; mounted as type fuse.sshfs, so the
program lists it as a network drive.
"""
import stat
import sys
import time

from fusepy import FUSE, Operations


def hang():
    while True:
        time.sleep(3600)


class Hung(Operations):
    def getattr(self, path, fh=None):
        if path in ("/", "/open"):
            return {"st_mode": stat.S_IFDIR | 0o755, "st_nlink": 2}
        if path == "/open/slow.bmp":
            return {"st_mode": stat.S_IFREG | 0o644, "st_nlink": 1, "st_size": 1000}
        hang()

    def access(self, path, amode):
        return 0

    def opendir(self, path):
        return 0

    def readdir(self, path, fh):
        if path == "/open":
            return [".", "..", "slow.bmp"]
        hang()

    def open(self, path, flags):
        hang()

    def read(self, path, size, offset, fh):
        hang()


if __name__ == "__main__":
    FUSE(Hung(), sys.argv[1], foreground=True, allow_other=True, fsname=sys.argv[2],
         subtype="sshfs")
