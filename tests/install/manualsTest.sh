#!/usr/bin/env bash
# The manuals render without a warning, and lumivane-cli's manual documents
# every verb and every option the program has.
#   manualsTest.sh MAN_DIR LUMIVANE_CLI
set -uo pipefail
mandir=$1
cli=$2
source "$(dirname "$0")/../scriptSupport.sh"

for page in "$mandir"/lumivane.1 "$mandir"/lumivane-cli.1; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
done

page=$mandir/lumivane-cli.1
verbs=$("$cli" --help | sed -n '/^Verbs:/,/^$/p' | awk 'NF > 1 { print $1 }')
[ -n "$verbs" ] || fail "lumivane-cli --help lists no verbs"
for verb in $verbs; do
    grep -q "^\.SS \"$(printf '%s' "$verb" | sed 's/-/\\\\-/g')[ \"]" "$page" ||
        fail "lumivane-cli.1 has no section for the verb $verb"
    # Each long option of the verb's help, as the manual writes it (\-\-name).
    for option in $("$cli" "$verb" --help | grep -oE '^ +(-[a-zA-Z], )?--[a-z0-9-]+' | grep -oE -- '--[a-z0-9-]+'); do
        case $option in --help | --help-all | --version) continue ;; esac
        grep -qF -- "$(printf '%s' "$option" | sed 's/-/\\-/g')" "$page" ||
            fail "lumivane-cli.1 does not document $verb $option"
    done
done
exit $failed
