#!/usr/bin/env bash
# Runs every test layer (lint, host unit and integration tests through CTest,
# page unit tests, browser tests) and ends with one line: "N passed, N failed".
# Every layer runs even when an earlier one fails; the exit status is non-zero
# when any test failed or any layer could not run.
set -uo pipefail
cd "$(dirname "$0")/.."
mkdir -p test-output
passed=0
failed=0

# A layer whose runner exits non-zero but reports no failing test still counts as one failure.
tally() {
  local name=$1 status=$2 p=$3 f=$4
  p=${p:-0}; f=${f:-0}
  if [ "$status" -ne 0 ] && [ "$f" -eq 0 ]; then f=1; fi
  if [ "$p" -eq 0 ] && [ "$f" -eq 0 ]; then
    echo "== $name: ran no test"; f=1
  fi
  echo "== $name: $p passed, $f failed"
  passed=$((passed + p)); failed=$((failed + f))
}

echo "== lint"
make -s lint 2>&1 | tee test-output/lint.log
if [ "${PIPESTATUS[0]}" -eq 0 ]; then tally lint 0 1 0; else tally lint 1 0 1; fi

echo "== host tests (CTest)"
# Each integration test has its own display, bus and home: two run side by side.
ctest --test-dir build --output-on-failure -j2 2>&1 | tee test-output/ctest.log
status=${PIPESTATUS[0]}
total=$(grep -oE 'tests failed out of [0-9]+' test-output/ctest.log | grep -oE '[0-9]+$' | tail -1)
nfail=$(grep -oE '[0-9]+ tests failed out of' test-output/ctest.log | grep -oE '^[0-9]+' | tail -1)
tally "host tests" "$status" "$(( ${total:-0} - ${nfail:-0} ))" "${nfail:-0}"

run_node() {
  local name=$1; shift
  echo "== $name"
  node --test "$@" 2>&1 | tee "test-output/$name.log"
  local status=${PIPESTATUS[0]}
  local p f
  p=$(grep -E '^# pass [0-9]+' "test-output/$name.log" | tail -1 | grep -oE '[0-9]+')
  f=$(grep -E '^# fail [0-9]+' "test-output/$name.log" | tail -1 | grep -oE '[0-9]+')
  tally "$name" "$status" "${p:-0}" "${f:-0}"
}

run_node page-unit --test-reporter=tap tests/unit/
# One browser (or one desktop session) per file, nothing shared: two files at a time.
run_node browser --test-reporter=tap --test-concurrency=2 tests/e2e/

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
