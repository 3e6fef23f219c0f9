#!/usr/bin/env bash
# An installed tree runs from its bin folder with its own fonts, away from
# the build folder, and holds the desktop's files, icons and manuals.
#   installTreeTest.sh BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail
build=$1
source=$2
version=$3
source "$(dirname "$0")/../scriptSupport.sh"

prefix=$work/opt/lumivane
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || {
    cat "$work/install.log"
    exit 1
}

for file in bin/lumivane bin/lumivane-cli lib/lumivane/lumivane_video.so \
    share/applications/lumivane.desktop share/mime/packages/lumivane.xml \
    share/metainfo/org.lumivane.Lumivane.metainfo.xml \
    share/man/man1/lumivane.1.gz share/man/man1/lumivane-cli.1.gz \
    share/icons/hicolor/scalable/apps/lumivane.svg \
    share/icons/hicolor/scalable/mimetypes/application-x-lumivane-display.svg; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
    for icon in apps/lumivane mimetypes/application-x-lumivane-display; do
        png=$prefix/share/icons/hicolor/${size}x${size}/$icon.png
        file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png: $(file -b "$png")"
    done
done

# Run from elsewhere, with nothing of the user's and no display.
mkdir "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
run() { env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_DATA_HOME="$work/home/data" "$@"; }

run "$prefix/bin/lumivane-cli" fonts > "$work/fonts" 2> "$work/fonts.err" || fail "lumivane-cli fonts: $(cat "$work/fonts.err")"
expected=$(cd "$source/fonts" && ls -- *.fnt | sed 's/\.fnt$//' | LC_ALL=C sort)
[ "$(cut -f2 "$work/fonts")" = "$expected" ] || fail "lumivane-cli fonts lists:
$(cat "$work/fonts")
instead of:
$expected"
[ "$(wc -l < "$work/fonts")" -eq 13 ] || fail "$(wc -l < "$work/fonts") fonts instead of the 13 shipped"
if cut -f4 "$work/fonts" | grep -v "^$prefix/share/lumivane/fonts/"; then
    fail "fonts loaded from outside $prefix/share/lumivane/fonts"
fi

check_output() {  # expected-first-line program arguments...
    local want=$1
    shift
    local out
    out=$(run "$@" 2>&1) || fail "$*: exit $?: $out"
    [ "$(printf '%s\n' "$out" | head -n1)" = "$want" ] || fail "$*: '$out' instead of '$want'"
}
# The installed programs find their video module: what FFmpeg says of a
# file that is no video, not that videos cannot be read.
head -c 3000 /dev/urandom > "$work/elsewhere/noise.mp4"
run "$prefix/bin/lumivane-cli" import noise.mp4 -o noise.gdf --position 0 > "$work/video.out" 2>&1
grep -q "noise.mp4:" "$work/video.out" && ! grep -q "video module" "$work/video.out" ||
    fail "lumivane-cli import of a video: $(cat "$work/video.out")"

check_output "lumivane $version" "$prefix/bin/lumivane" --version
check_output "Usage: lumivane [FILE.gdf | -f FILE] [-x] [-0] [-1] [-q] ..." "$prefix/bin/lumivane" --help
check_output "lumivane-cli $version" "$prefix/bin/lumivane-cli" --version
check_output "Usage: lumivane-cli VERB [options] [arguments]" "$prefix/bin/lumivane-cli" --help
exit $failed
