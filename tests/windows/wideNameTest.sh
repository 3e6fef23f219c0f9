#!/usr/bin/env bash
# A display file whose name has characters outside the system's code page
# (Greek, Cyrillic and Chinese under Windows-1252) is written, read and
# opened by its name from the command line, by lumivane-cli.exe and by the
# editor, under Wine.
#   wideNameTest.sh WINDOWS_BUILD_DIR
set -euo pipefail
build=$1
source "$(dirname "$0")/../scriptSupport.sh"
: "${WINE:?}" "${WINEPREFIX:?}"

codepage=$("$WINE" reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP | tr -d '\r' |
    awk '$1 == "ACP" { print $3 }')
[ "$codepage" != 65001 ] || fail "the system's code page is UTF-8: nothing lies outside it"
name=$(printf 'Ωμέγα-знак-标志.gdf')
if printf '%s' "$name" | iconv -t "CP$codepage" > /dev/null 2>&1; then
    fail "$name fits code page $codepage"
fi

positions='[{"screen": 0, "time": 43}]'
for _ in $(seq 29); do positions+=', []'; done
printf '{"width": 33, "height": 6, "screens": [{"text": "Hi", "isText": true}], "positions": [%s]}\n' \
    "$positions" > "$work/sign.json"
"$WINE" "$build/lumivane-cli.exe" build "Z:$work/sign.json" -o "Z:$work/$name" > "$work/build.txt" 2>&1 ||
    fail "build -o $name: $(cat "$work/build.txt")"
[ -f "$work/$name" ] || fail "no file named $name: $(ls "$work")"

"$WINE" "$build/lumivane-cli.exe" info "Z:$work/$name" > "$work/info.txt" 2>&1 ||
    fail "info $name: $(cat "$work/info.txt")"
grep -q "33 x 6" "$work/info.txt" || fail "info $name says: $(cat "$work/info.txt")"

"$WINE" "$build/lumivane-cli.exe" diff "Z:$work/$name" "Z:$work/$name" > "$work/diff.txt" 2>&1 ||
    fail "diff $name $name: $(cat "$work/diff.txt")"

# The editor opens it from its command line and quits; a file it cannot
# open would be named on standard error (the offscreen platform answers no
# boxes).
for arguments in "Z:$work/$name -q" "-f Z:$work/$name -q"; do
    read -r -a words <<< "$arguments"
    WINEQT_QPA_PLATFORM=offscreen "$WINE" "$build/lumivane.exe" "${words[@]}" > "$work/editor.txt" 2>&1 ||
        fail "lumivane.exe $arguments: $(cat "$work/editor.txt")"
    [ ! -s "$work/editor.txt" ] || fail "lumivane.exe $arguments said: $(cat "$work/editor.txt")"
done
exit $failed
