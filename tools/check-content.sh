#!/usr/bin/env bash
# Fails when regenerating the content changes a file under assets/: what is committed must be
# what the generators write (tools/make_content.py, tools/make_sounds.py).
set -euo pipefail
cd "$(dirname "$0")/.."

snapshot() { find assets -type f -print0 | sort -z | xargs -0 sha256sum; }

before=$(mktemp)
after=$(mktemp)
trap 'rm -f "$before" "$after"' EXIT
snapshot >"$before"
python3 tools/make_content.py >/dev/null
python3 tools/make_sounds.py >/dev/null
snapshot >"$after"
if ! diff -u "$before" "$after" >/dev/null; then
  echo "check-content: regenerating the content changed these files:" >&2
  diff "$before" "$after" | grep '^[<>]' | awk '{print "  " $3}' | sort -u >&2
  exit 1
fi
echo "check-content: $(wc -l <"$after") files regenerate unchanged"
