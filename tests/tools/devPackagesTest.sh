#!/usr/bin/env bash
# tools/dev asks the package manager only for what is missing: with every
# package installed it never calls apt-get (which would need the network and
# cost seconds on every run), and with one missing it installs that one.
# "run" builds only the two programs and the fonts, "test" everything, and
# both say how long each stage took.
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
rm -f "$work/calls" "$work/bin/dpkg-query"

# A stand-in cmake, ctest and editor that record their calls, in a build
# folder of the test's own.
for tool in cmake ctest; do
    printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\n' "$tool" "$work" > "$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done
mkdir "$work/build"
printf '#!/bin/sh\necho "lumivane $*" >> "%s/calls"\n' "$work" > "$work/build/lumivane"
chmod +x "$work/build/lumivane"
jobs=${LUMIVANE_JOBS:-$(nproc)}

# expect_calls COMMAND...: tools/dev COMMAND makes the calls of $expected,
# in order, and names its stages with their times.
expect_calls() {
    rm -f "$work/calls"
    LUMIVANE_BUILD="$work/build" PATH="$work/bin:$PATH" "$dev" "$@" > "$work/out" 2>&1 || fail "tools/dev $*: $(cat "$work/out")"
    local got
    got=$(grep -v '^cmake -S' "$work/calls" 2>/dev/null)
    if [ "$got" != "$expected" ]; then
        fail "tools/dev $*: expected the calls:"
        echo "$expected"
        echo "got:"
        echo "$got"
    fi
    grep -q "^cmake -S .* -B $work/build " "$work/calls" || fail "tools/dev $* did not configure $work/build: $(cat "$work/calls")"
    grep -Eq "^tools/dev took: packages [0-9]+ s, configure [0-9]+ s, build [0-9]+ s$stages; " "$work/out" ||
        fail "tools/dev $* did not say how long its stages took: $(tail -3 "$work/out")"
}

expected="cmake --build $work/build -j$jobs --target lumivane lumivane-cli lumivane_fonts
lumivane -q file.gdf"
stages=
expect_calls run -q file.gdf

expected="cmake --build $work/build -j$jobs
ctest --output-on-failure -j$jobs --timeout 600"
stages=", tests [0-9]+ s"
expect_calls test
exit $failed
