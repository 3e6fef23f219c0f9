# What the shell tests share: a fresh folder $work, removed at the end, and
# fail, which reports a fault and makes the test end with status 1 ($failed).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAILED: $*"; failed=1; }
