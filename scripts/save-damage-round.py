#!/usr/bin/env python3
"""A seeded round of damaged saves: each case puts a good save as the backup and a damaged copy of a later save as
the slot, starts the game headless in a scene, and sorts the run: a crash (a signal, a sanitizer report), a hang, a
lost backup (the good backup gone or replaced by the damaged slot), or damage taken without a word naming the file.

    scripts/save-damage-round.py --build build --slot GOOD.sol --backup OLDER.sol [--seed 1] [--count 100]
                                 [--scenes 5,4,3] [--jobs 6]

Byte damage (flips, cuts, junk, a wrong header or checksum) breaks the checksum; value damage (NaN, infinities,
numbers past any bound, a 1 MB text, a value of another kind) keeps a valid checksum. Exit 1 when a case failed.
"""
import argparse
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile


def fnv1a(data):
    h = 1469598103934665603
    for c in data:
        h = ((h ^ c) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h


def split(save):
    head, _, rest = save.partition(b"\n")
    _, _, body = rest.partition(b"\n")
    return head, body


def sealed(head, body):
    return head + b"\n" + (b"%016x" % fnv1a(body)) + b"\n" + body


def valid(path):
    try:
        data = open(path, "rb").read()
    except OSError:
        return False
    parts = data.split(b"\n", 2)
    return len(parts) == 3 and parts[0].startswith(b"FDSAVE") and parts[1] == b"%016x" % fnv1a(parts[2])


# ---- byte damage ----
def flip(save, rng):
    b = bytearray(save)
    for _ in range(rng.randint(1, 4)):
        b[rng.randrange(len(b))] ^= 1 << rng.randrange(8)
    return bytes(b)


def cut(save, rng):
    return save[: rng.randrange(len(save))]


def junk(save, rng):
    return save + bytes(rng.randrange(256) for _ in range(rng.randint(1, 4096)))


def zeros(save, rng):
    at = rng.randrange(len(save))
    n = rng.randint(1, 512)
    return save[:at] + b"\0" * n + save[at + n:]


def header(save, rng):
    return rng.choice([b"FDSAVE9", b"", b"XXXXXXX"]) + save[save.index(b"\n"):]


def checksum(save, rng):
    head, body = split(save)
    return head + b"\n" + b"%016x" % rng.getrandbits(64) + b"\n" + body


def empty(save, rng):
    return b""


# ---- value damage (the checksum still holds) ----
NUMBER = re.compile(rb"(s\d+:)([^;]*?)d([0-9a-f]{16});")


def number(save, rng, bits):
    head, body = split(save)
    spans = list(NUMBER.finditer(body))
    m = rng.choice(spans)
    body = body[: m.start(3)] + bits + body[m.end(3):]
    return sealed(head, body)


def nan(save, rng):
    return number(save, rng, b"7ff8000000000000")


def infinity(save, rng):
    return number(save, rng, rng.choice([b"7ff0000000000000", b"fff0000000000000"]))


def huge(save, rng):
    return number(save, rng, rng.choice([b"7fefffffffffffff", b"ffefffffffffffff", b"44b52d02c7e14af6"]))


def long_text(save, rng):
    # the pilot's name, 1 MB long
    head, body = split(save)
    text = b"A" * (1 << 20)
    m = re.search(rb"s10:Pilot NAMEs(\d+):", body)
    if m:
        n = int(m.group(1))
        body = body[: m.start(1)] + str(len(text)).encode() + b":" + text + body[m.end() + n:]
    return sealed(head, body)


def other_kind(save, rng):
    head, body = split(save)
    m = rng.choice(list(NUMBER.finditer(body)))
    body = body[: m.start(3) - 1] + b"s3:abc" + body[m.end(3) + 1:]
    return sealed(head, body)


KINDS = [flip, cut, junk, zeros, header, checksum, empty, nan, infinity, huge, long_text, other_kind]
BYTE_KINDS = {flip, cut, junk, zeros, header, checksum, empty}


def run_case(args, i, kind, scene, damaged, slot, backup):
    folder = tempfile.mkdtemp(prefix="fd-save-round-")
    try:
        # A start in a given scene is a developer start, which keeps its saves in a folder of its own.
        saves = os.path.join(folder, "far-drift", "developer")
        os.makedirs(saves)
        open(os.path.join(saves, "mySave.sol"), "wb").write(damaged)
        open(os.path.join(saves, "mySave.sol.bak"), "wb").write(backup)
        env = dict(os.environ, XDG_DATA_HOME=folder, HOME=folder, SDL_AUDIODRIVER="dummy", FD_HEADLESS="1",
                   FD_HEADLESS_FRAMES=str(args.frames), FD_START_SCENE=str(scene))
        try:
            p = subprocess.run([os.path.join(args.build, "fardrift")], env=env, capture_output=True,
                               timeout=args.timeout, cwd=args.build)
            out = (p.stdout + p.stderr).decode("utf-8", "replace")
            rc = p.returncode
        except subprocess.TimeoutExpired:
            return (i, kind.__name__, scene, "HANG", "")
        if rc < 0 or "AddressSanitizer" in out or "runtime error" in out:
            return (i, kind.__name__, scene, "CRASH", "exit %d" % rc)
        files = {n: open(os.path.join(saves, n), "rb").read() for n in os.listdir(saves)
                 if os.path.isfile(os.path.join(saves, n))}
        bak = files.get("mySave.sol.bak")
        if backup not in files.values() and not (bak is not None and valid(os.path.join(saves, "mySave.sol.bak"))
                                                 and bak != damaged):
            return (i, kind.__name__, scene, "LOST", "the good backup is gone: " + ", ".join(sorted(files)))
        if bak == damaged and damaged != slot:
            return (i, kind.__name__, scene, "LOST", "the damaged slot became the backup")
        if damaged != slot and "mySave.sol" not in out:
            return (i, kind.__name__, scene, "SILENT", "no line names the save")
        return (i, kind.__name__, scene, "ok", "")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--slot", required=True)
    ap.add_argument("--backup", required=True)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--count", type=int, default=100)
    ap.add_argument("--scenes", default="5,4,3")
    ap.add_argument("--frames", type=int, default=300)
    ap.add_argument("--timeout", type=int, default=60)
    ap.add_argument("--jobs", type=int, default=6)
    args = ap.parse_args()
    args.build = os.path.abspath(args.build)
    slot = open(args.slot, "rb").read()
    backup = open(args.backup, "rb").read()
    rng = random.Random(args.seed)
    cases = []
    for i in range(args.count):
        kind = KINDS[i % len(KINDS)]
        damaged = kind(slot, rng)
        for scene in [int(s) for s in args.scenes.split(",")]:
            cases.append((i, kind, scene, damaged))
    results = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        futures = [pool.submit(run_case, args, i, k, sc, d, slot, backup) for i, k, sc, d in cases]
        for f in concurrent.futures.as_completed(futures):
            results.append(f.result())
    results.sort()
    tally = {}
    for r in results:
        tally[r[3]] = tally.get(r[3], 0) + 1
        if r[3] != "ok":
            print("case %d %s scene %d: %s %s" % r)
    print("%d damaged saves, %d runs: %s" % (args.count, len(results),
                                             ", ".join("%s %d" % kv for kv in sorted(tally.items()))))
    return 0 if tally.get("ok", 0) == len(results) else 1


if __name__ == "__main__":
    sys.exit(main())
