#!/usr/bin/env bash
# lumivane-cli.exe under Wine writes a full 32 KiB image to the sign and
# verifies it through a COM port: a link in the Wine prefix's dosdevices
# folder to the pseudo terminal where the Linux build's cable emulator
# serves, paced like the wire at 115200 baud. Then detect finds the cable on
# that port and stores it in the registry (read back with reg query), and a
# port that is not there is refused with its name and the system's reason.
#   comPortTest.sh HOST_LUMIVANE_CLI WINDOWS_BUILD_DIR
set -euo pipefail
host_cli=$1
build=$2
source "$(dirname "$0")/../scriptSupport.sh"
: "${WINE:?}" "${WINEPREFIX:?}"
cli="$build/lumivane-cli.exe"

# project SCREENS FRAMES: a 48 x 16 project of patterned screens, the frames
# in each of the 30 positions showing them in turn, as JSON.
project() {
    local screens=$1 frames=$2 s r c p f row
    printf '{"width": 48, "height": 16, "mode": 4, "lines": ["LUMIVANE", "WINDOWS", "COM"], "screens": ['
    for ((s = 0; s < screens; s++)); do
        [ $s -gt 0 ] && printf ','
        printf '{"text": "S%d", "isText": false, "pixels": [' $s
        for ((r = 0; r < 16; r++)); do
            row=""
            for ((c = 0; c < 48; c++)); do
                if (( (c * 7 + r * 13 + s * 5) % 3 == 0 )); then row+="#"; else row+="."; fi
            done
            [ $r -gt 0 ] && printf ','
            printf '"%s"' "$row"
        done
        printf ']}'
    done
    printf '], "positions": ['
    for ((p = 0; p < 30; p++)); do
        [ $p -gt 0 ] && printf ','
        printf '['
        for ((f = 0; f < frames; f++)); do
            [ $f -gt 0 ] && printf ','
            printf '{"screen": %d, "time": 43}' $(( (p * frames + f) % screens ))
        done
        printf ']'
    done
    printf ']}\n'
}

# An image that all but fills the memory (255 screens, 1,800 frames).
project 255 60 > "$work/full.json"
"$WINE" "$cli" build "Z:$work/full.json" -o "Z:$work/full.gdf" > "$work/build.txt" 2>&1 ||
    { fail "build: $(cat "$work/build.txt")"; exit 1; }
size=$(stat -c %s "$work/full.gdf")
[ "$size" -ge 32000 ] || fail "the image has only $size bytes"

"$host_cli" emulate --baud 115200 --latency-ms 1 > "$work/port" 2> "$work/emulator.txt" &
emulator=$!
trap 'kill $emulator 2>/dev/null; wait $emulator 2>/dev/null; rm -f "$link"; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
pty=$(head -1 "$work/port")
[ -c "$pty" ] || { fail "no emulator: $(cat "$work/emulator.txt")"; exit 1; }

# A COM port of this run's own: the lowest free number from 20 up.
number=20
while [ -e "$WINEPREFIX/dosdevices/com$number" ] || [ -L "$WINEPREFIX/dosdevices/com$number" ]; do
    number=$((number + 1))
done
port=COM$number
link="$WINEPREFIX/dosdevices/com$number"
ln -s "$pty" "$link"

start=$(date +%s.%N)
"$WINE" "$cli" write "Z:$work/full.gdf" --port "$port" > "$work/write.txt" 2>&1 ||
    fail "write through $port: $(cat "$work/write.txt")"
middle=$(date +%s.%N)
"$WINE" "$cli" verify "Z:$work/full.gdf" --port "$port" > "$work/verify.txt" 2>&1 ||
    fail "verify through $port: $(cat "$work/verify.txt")"
end=$(date +%s.%N)
awk -v a="$start" -v b="$middle" -v c="$end" -v size="$size" -v port="$port" 'BEGIN {
    printf "write %.1f s and verify %.1f s of %d bytes through %s at 115200 baud\n", b - a, c - b, size, port }'

# Found by scanning (the ports named by LUMIVANE_PORTS stand in for the
# registry's list), the port lands in the described key.
"$WINE" reg delete 'HKCU\Software\Lumivane\setings' /v COM_PORT /f > /dev/null 2>&1 || true
LUMIVANE_PORTS="COM199,$port" "$WINE" "$cli" detect > "$work/detect.txt" 2>&1 ||
    fail "detect: $(cat "$work/detect.txt")"
grep -qx "$port" "$work/detect.txt" || fail "detect printed: $(cat "$work/detect.txt")"
"$WINE" reg query 'HKCU\Software\Lumivane\setings' > "$work/reg.txt" 2>&1 || true
tr -d '\r' < "$work/reg.txt" | grep -Eq "^ +COM_PORT +REG_SZ +$port\$" ||
    fail "COM_PORT in the registry: $(cat "$work/reg.txt")"
tr -d '\r' < "$work/reg.txt" | grep -Eq "^ +PORT_TYPE +REG_SZ +COM\$" ||
    fail "PORT_TYPE in the registry: $(cat "$work/reg.txt")"

# A port that is not there: its name and the system's reason.
if "$WINE" "$cli" detect --port COM199 > "$work/absent.txt" 2>&1; then
    fail "COM199 was found"
fi
grep -q 'COM199: cannot open \\\\.\\COM199: .' "$work/absent.txt" ||
    fail "an absent port says: $(cat "$work/absent.txt")"
exit $failed
