#!/usr/bin/env bash
# The Debian package holds the programs, the fonts, the icons, the desktop's
# files and the manuals under /usr, and depends on what the programs load.
#   debianPackageTest.sh BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail
build=$1
source=$2
version=$3
source "$(dirname "$0")/../scriptSupport.sh"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    exit 1
}
deb=$work/lumivane_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { fail "no $deb: $(ls "$work")"; exit 1; }

dpkg-deb -c "$deb" | sed -E -e 's/^([^ ]+ +){5}//' -e 's|^\./|/|' > "$work/files"
expect=(/usr/bin/lumivane /usr/bin/lumivane-cli /usr/lib/lumivane/lumivane_video.so
    /usr/share/applications/lumivane.desktop /usr/share/mime/packages/lumivane.xml
    /usr/share/metainfo/org.lumivane.Lumivane.metainfo.xml
    /usr/share/man/man1/lumivane.1.gz /usr/share/man/man1/lumivane-cli.1.gz
    /usr/share/icons/hicolor/scalable/apps/lumivane.svg
    /usr/share/icons/hicolor/scalable/mimetypes/application-x-lumivane-display.svg)
for size in 16 22 24 32 48 64 128 256; do
    expect+=("/usr/share/icons/hicolor/${size}x$size/apps/lumivane.png"
        "/usr/share/icons/hicolor/${size}x$size/mimetypes/application-x-lumivane-display.png")
done
for font in "$source"/fonts/*.fnt; do
    expect+=("/usr/share/lumivane/fonts/${font##*/}")
done
for file in "${expect[@]}"; do
    grep -qxF "$file" "$work/files" || fail "the package has no $file"
done
# The video module the programs load at their first video is theirs alone.
if grep -v -e '^/usr/$' -e '^/usr/bin/' -e '^/usr/share/' -e '^/usr/lib/$' -e '^/usr/lib/lumivane/' "$work/files"; then
    fail "the package installs outside /usr/bin, /usr/share and /usr/lib/lumivane"
fi

[ "$(dpkg-deb -f "$deb" Package)" = lumivane ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version: $(dpkg-deb -f "$deb" Version)"
if dpkg-deb -f "$deb" Description | grep -q ';'; then
    fail "the Description's lines are joined by ';': $(dpkg-deb -f "$deb" Description)"
fi
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6serialport6 libfreetype6 qt6-qpa-plugins \
    libavformat59 libavcodec59; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends has no $package: $depends"
done
exit $failed
