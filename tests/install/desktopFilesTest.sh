#!/usr/bin/env bash
# The menu entry, the display file's type and the AppStream description pass
# their validators, and on a system with them installed a .gdf file is an
# application/x-lumivane-display that opens with lumivane.desktop.
#   desktopFilesTest.sh SOURCE_DIR METAINFO
set -uo pipefail
source=$1
metainfo=$2
source "$(dirname "$0")/../scriptSupport.sh"

desktop=$source/app/lumivane.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: exit $?"
[ -z "$out" ] || fail "desktop-file-validate: $out"
for line in "Name=Lumivane" "GenericName=LED Sign Editor" "Categories=Graphics;Electronics;" \
    "Exec=lumivane %f" "MimeType=application/x-lumivane-display;" "StartupWMClass=lumivane" "Icon=lumivane"; do
    grep -qxF "$line" "$desktop" || fail "lumivane.desktop has no line $line"
done

appstreamcli validate --no-net "$metainfo" > "$work/appstream" 2>&1 || {
    fail "appstreamcli validate --no-net $metainfo:"
    cat "$work/appstream"
}

# A system's data folder holding the type and the entry, as the package
# installs them; the desktop's own databases built from it.
share=$work/share
mkdir -p "$share/mime/packages" "$share/applications"
cp "$source/app/lumivane.xml" "$share/mime/packages/"
cp "$desktop" "$share/applications/"
out=$(update-mime-database -V "$share/mime" 2>&1) || fail "update-mime-database: $out"
grep -q "^[0-9]*:application/x-lumivane-display:\*\.gdf$" "$share/mime/globs2" ||
    fail "globs2 does not give *.gdf to application/x-lumivane-display: $(cat "$share/mime/globs2")"
grep -qxF "application/x-lumivane-display:application-x-lumivane-display" "$share/mime/icons" ||
    fail "the type's icon is not application-x-lumivane-display"
update-desktop-database "$share/applications" || fail "update-desktop-database: exit $?"
grep -qxF "application/x-lumivane-display=lumivane.desktop;" "$share/applications/mimeinfo.cache" ||
    fail "mimeinfo.cache does not give the type to lumivane.desktop"

# What a file manager asks (GIO): the type of a file and its default program.
# An entry is offered only while its TryExec program is on the PATH.
head -c 600 /dev/zero > "$work/show.gdf"
mkdir "$work/bin"
printf '#!/bin/sh\n' > "$work/bin/lumivane"
chmod +x "$work/bin/lumivane"
export PATH=$work/bin:$PATH
export XDG_DATA_DIRS=$share:/usr/share XDG_DATA_HOME=$work/home-data XDG_CONFIG_HOME=$work/home-config
export XDG_CONFIG_DIRS=$work/no-config LC_ALL=C.UTF-8
type=$(gio info -a standard::content-type "$work/show.gdf" | sed -n 's/^ *standard::content-type: //p')
[ "$type" = application/x-lumivane-display ] || fail "gio gives show.gdf the type '$type'"
gio mime application/x-lumivane-display > "$work/default" 2>&1
grep -q "^Default application for .*: lumivane.desktop$" "$work/default" ||
    fail "gio's default program for the type: $(cat "$work/default")"
exit $failed
