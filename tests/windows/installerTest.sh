#!/usr/bin/env bash
# The installer (tools/dev windows makes it with cpack) installs silently
# under Wine: the program folder with the toolkit's DLLs, its plugins and
# the fonts, a Start-menu entry, the display file's type opening in the
# editor, an uninstaller. lumivane-cli.exe answers --version and finds the
# shipped fonts from the installed folder; the uninstaller takes it all away
# again.
#   installerTest.sh WINDOWS_BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
source "$(dirname "$0")/../scriptSupport.sh"
: "${WINE:?}" "${WINEPREFIX:?}"
setup="$build/Lumivane-$version-setup.exe"
[ -f "$setup" ] || { fail "no installer $setup (cpack -G NSIS in $build makes it)"; exit 1; }

folder="LumivaneTest$$"
target="$WINEPREFIX/drive_c/$folder"
trap 'rm -rf "$target" "$work"' EXIT
"$WINE" "$setup" /S "/D=C:\\$folder" > "$work/install.txt" 2>&1 || fail "install: $(cat "$work/install.txt")"
for file in lumivane.exe lumivane-cli.exe Uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll "fonts/06 Fixed 4x6.fnt"; do
    [ -f "$target/$file" ] || fail "not installed: $file"
done

version_text=$("$WINE" "C:\\$folder\\lumivane-cli.exe" --version 2>&1 | tr -d '\r') || true
[ "$version_text" = "lumivane-cli $version" ] || fail "--version of the installed program: $version_text"
shipped=$(find "$(dirname "$0")/../../fonts" -name '*.fnt' | wc -l)
found=$("$WINE" "C:\\$folder\\lumivane-cli.exe" fonts 2>/dev/null | grep -c "C:/$folder/fonts/" || true)
[ "$found" -eq "$shipped" ] || fail "the installed program finds $found of the $shipped shipped fonts beside it"

query() { "$WINE" reg query "$@" 2>/dev/null | tr -d '\r'; }
query 'HKLM\Software\Classes\.gdf' /ve | grep -q 'Lumivane.DisplayFile' ||
    fail ".gdf is not a Lumivane.DisplayFile: $(query 'HKLM\Software\Classes\.gdf' /ve)"
query 'HKLM\Software\Classes\Lumivane.DisplayFile\shell\open\command' /ve |
    grep -qF "\"C:\\$folder\\lumivane.exe\" \"%1\"" ||
    fail "display files do not open in the editor: $(query 'HKLM\Software\Classes\Lumivane.DisplayFile\shell\open\command' /ve)"
menu=$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Lumivane/Lumivane.lnk' 2>/dev/null | head -1)
[ -n "$menu" ] || fail "no Start-menu entry"

# _?= runs the uninstaller in place and waits for it.
"$WINE" "C:\\$folder\\Uninstall.exe" /S "_?=C:\\$folder" > "$work/uninstall.txt" 2>&1 ||
    fail "uninstall: $(cat "$work/uninstall.txt")"
for file in lumivane.exe lumivane-cli.exe Qt6Core.dll platforms/qwindows.dll "fonts/06 Fixed 4x6.fnt"; do
    [ ! -e "$target/$file" ] || fail "left behind: $file"
done
[ -z "$menu" ] || [ ! -e "$menu" ] || fail "the Start-menu entry is left behind"
if query 'HKLM\Software\Classes\Lumivane.DisplayFile' > /dev/null; then
    fail "the display file's type is left behind"
fi
exit $failed
