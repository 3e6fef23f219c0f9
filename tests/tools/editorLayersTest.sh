#!/usr/bin/env bash
# The editor's folders include one way: the window includes the features, a
# feature includes only itself, the document, the shared widgets and the
# layers below, and the document and the widgets include no feature.
#   editorLayersTest.sh SOURCE_DIR
set -u
cd "$1/editor" || exit 2
# Every other folder is a feature's.
features=$(find . -mindepth 1 -maxdepth 1 -type d ! -name window ! -name document ! -name widgets ! -name icons -printf '%f\n')
allowed() {   # allowed FROM TO
    local from=$1 to=$2
    [ "$from" = "$to" ] && return 0
    case "$from" in
        window) return 0 ;;
        widgets) return 1 ;;
        document) [ "$to" = widgets ] ;;
        *) [ "$to" = widgets ] || [ "$to" = document ] ;;
    esac
}
status=0
for from in window document widgets $features; do
    [ -d "$from" ] || continue
    while IFS= read -r hit; do
        file=${hit%%:*}
        to=$(sed -n 's/.*#include "editor\/\([a-z]*\)\/.*/\1/p' <<<"$hit")
        if ! allowed "$from" "$to"; then
            echo "editor/$file includes editor/$to/: $from may not"
            status=1
        fi
    done < <(grep -rn '#include "editor/' "$from" --include='*.h' --include='*.cpp')
done
loose=$(find . -maxdepth 1 -type f ! -name CMakeLists.txt)
if [ -n "$loose" ]; then
    echo "files at editor/'s top, outside a feature's folder: $loose"
    status=1
fi
exit $status
