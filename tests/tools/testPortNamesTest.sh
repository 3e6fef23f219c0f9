#!/usr/bin/env bash
# Every test runs in a process of its own, and ctest -j runs them side by
# side, so no two may open a port of one fixed name: QSerialPort locks a port
# by its name, and a lock that another test holds turns "no such port" into
# "permission denied". Made-up ports come from tests/missingPort.h, which
# names them after the process.
#   testPortNamesTest.sh SOURCE_DIR
set -u
cd "$1/tests" || exit 2
hits=$(grep -rnE '"/dev/lumivane[^"]*' . --include='*.cpp' --include='*.h' | grep -v '^\./missingPort\.h:')
if [ -n "$hits" ]; then
    echo "ports of a fixed name, which tests running at the same time share (use MissingPort):"
    echo "$hits"
    exit 1
fi
