"""Start-to-first-paint timing shared by the start-up benchmarks.

The program is started with bench/first_paint_probe.cpp preloaded, which
writes the CLOCK_MONOTONIC time of the first paint to a file and ends it.
"""
import os
import subprocess
import sys
import time


def start_to_first_paint_ms(command, probe, stamp, cwd, timeout=60):
    """Milliseconds from starting command (a list) to its first paint."""
    if os.path.exists(stamp):
        os.remove(stamp)
    env = dict(os.environ, LD_PRELOAD=probe, FIRST_PAINT_FILE=stamp)
    start = time.monotonic_ns()  # CLOCK_MONOTONIC, as the probe's stamp
    proc = subprocess.run(command, env=env, cwd=cwd, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, timeout=timeout)
    if proc.returncode != 0 or not os.path.exists(stamp):
        sys.exit(f"{' '.join(command)}: no first paint reported (exit code {proc.returncode})\n"
                 + proc.stderr.decode(errors="replace"))
    with open(stamp) as f:
        return (int(f.read()) - start) / 1e6
