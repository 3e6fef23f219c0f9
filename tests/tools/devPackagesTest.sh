#!/usr/bin/env bash
# tools/dev asks the package manager only for what is missing: with every
# package installed it never calls apt-get (which would need the network and
# cost seconds on every run), and with one missing it installs that one.
set -euo pipefail
dev=$1
source "$(dirname "$0")/../scriptSupport.sh"
mkdir "$work/bin"
# Stand-ins that only record how they were called.
for tool in apt-get sudo; do
    printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\n' "$tool" "$work" > "$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done

# Everything installed: the real dpkg-query answers.
if ! PATH="$work/bin:$PATH" "$dev" packages > "$work/out" 2>&1; then
    fail "tools/dev packages with everything installed: $(cat "$work/out")"
fi
if [ -e "$work/calls" ]; then
    fail "the package manager was called although every package is installed:"
    cat "$work/calls"
    grep "^Installing" "$work/out" || true
fi
rm -f "$work/calls"

# One package missing: a dpkg-query that knows nothing of it.
cat > "$work/bin/dpkg-query" <<STANDIN
#!/bin/sh
for a in "\$@"; do last=\$a; done
[ "\$last" = qt6-serialport-dev ] && { echo "unknown ok not-installed"; exit 1; }
exec /usr/bin/dpkg-query "\$@"
STANDIN
chmod +x "$work/bin/dpkg-query"
PATH="$work/bin:$PATH" "$dev" packages > "$work/out" 2>&1 || fail "tools/dev packages with one missing: $(cat "$work/out")"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo "
expected="${sudo}apt-get update -qq
${sudo}apt-get install -y -qq --no-install-recommends qt6-serialport-dev"
if [ "$(cat "$work/calls" 2>/dev/null)" != "$expected" ]; then
    fail "with qt6-serialport-dev missing, expected the calls:"
    echo "$expected"
    echo "got:"
    cat "$work/calls" 2>/dev/null || echo "(none)"
fi
exit $failed
