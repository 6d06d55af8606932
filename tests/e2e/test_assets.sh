#!/usr/bin/env bash
# The asset generator: every file the game loads is there in the size and frame count its loader
# cuts, a second run writes nothing and gives the same bytes, the player's own files in the same
# folders are never touched, and bad arguments write nothing. Given the dist folder as $1; the
# generator sits beside it in the build folder.
set -u
dist=${1:?dist folder}
gen="$dist/../make_assets"
[ -x "$gen" ] || { echo "make_assets not found at $gen"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
files="$work/Files"
fail=0
check() {  # message, command...
    local msg=$1; shift
    if "$@"; then echo "ok   $msg"; else echo "FAIL $msg"; fail=1; fi
}

# The player's files, placed where the game keeps them, before the generator runs.
mkdir -p "$files/042" "$files/Common"
for f in Setup.ini Debug.txt Previous_Dungeon.png 042/nuscores.dat 042/crash.dat Common/Setup.ini \
         "Screenshot 1.png"; do
    printf 'player data %s\n' "$f" >"$files/$f"
done
(cd "$files" && find . -type f -exec sha256sum {} + | sort -k2) >"$work/player.sum"

check "bad game number is refused" bash -c "! '$gen' '$work/bad' abc 2>/dev/null"
check "missing arguments are refused" bash -c "! '$gen' 2>/dev/null"
check "a refused run writes nothing" test ! -e "$work/bad"

check "first run succeeds" bash -c "'$gen' '$files' 42 >'$work/run1.txt'"
check "player files untouched" bash -c \
    "cd '$files' && sha256sum -c --quiet '$work/player.sum'"
(cd "$files" && find . -type f -exec sha256sum {} + | sort -k2) >"$work/all1.sum"
check "second run succeeds" bash -c "'$gen' '$files' 42 >'$work/run2.txt'"
check "second run writes nothing" grep -q ' 0 files written' "$work/run2.txt"
(cd "$files" && find . -type f -exec sha256sum {} + | sort -k2) >"$work/all2.sum"
check "second run gives the same bytes" cmp -s "$work/all1.sum" "$work/all2.sum"
check "no temporary files left" bash -c "! find '$files' -name '*.part' | grep -q ."

python3 - "$files" <<'PY' || fail=1
import struct, sys, os
root = sys.argv[1]
bad = 0
def ok(cond, msg):
    global bad
    print(("ok   " if cond else "FAIL ") + msg)
    if not cond: bad = 1
def png(path, fw, fh, frames):
    with open(os.path.join(root, path), "rb") as f:
        head = f.read(33)
    ok(head[:8] == b"\x89PNG\r\n\x1a\n", path + " is a PNG")
    w, h, depth, ctype = struct.unpack(">IIBB", head[16:26])
    ok(ctype == 6 and depth == 8, path + " is 8-bit RGBA")
    ok(w % fw == 0 and h % fh == 0 and (w // fw) * (h // fh) >= frames,
       "%s %dx%d holds %d frames of %dx%d" % (path, w, h, frames, fw, fh))
def wav(path):
    with open(os.path.join(root, path), "rb") as f:
        d = f.read()
    fmt, ch, rate, _, _, bits = struct.unpack("<HHIIHH", d[20:36])
    ok(d[:4] == b"RIFF" and d[8:12] == b"WAVE" and fmt == 1 and bits == 16 and len(d) > 1000,
       path + " is 16-bit PCM with sound in it")
    return d[44:]
for name in ["icons.png"]:
    png("Common/" + name, 16, 16, 64)
for name in ["logo.png", "Vantreel.png"]:
    png("Common/" + name, 1, 1, 1)
png("042/logo.png", 1, 1, 1)
png("042/badges.png", 64, 64, 16)
for name in ["bg.png", "bg2.png", "gfx.png"]:
    png("042/" + name, 64, 64, 64)
png("042/baddiesb.png", 16, 16, 1920)
png("042/furniture.png", 32, 32, 300)
with open(os.path.join(root, "Common/open.ogg"), "rb") as f:
    ogg = f.read()
ok(ogg[:4] == b"OggS" and b"vorbis" in ogg[:200], "open.ogg is Ogg Vorbis")
for font in ["SVBasicManual.ttf", "November.ttf", "Blue Highway.ttf", "Acknowledge TT Xol.ttf"]:
    with open(os.path.join(root, "Common", font), "rb") as f:
        ok(f.read(4) == b"\x00\x01\x00\x00", font + " is a TrueType font")
effects = {}
for n in [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 98, 99]:
    effects[n] = wav("042/%03d.wav" % n)
ok(len(set(effects.values())) == len(effects), "every effect sounds different")
for kind in ["d1-", "d2-", "bass", "lead", "accompany"]:
    for n in range(1, 9):
        wav("042/music/%s%d.wav" % (kind, n))
sys.exit(bad)
PY

[ $fail -eq 0 ] && echo "asset generator checks passed" || echo "asset generator checks FAILED"
exit $fail
