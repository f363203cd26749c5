# Sourced by the benchmark scripts: the source and build folders, a work
# folder removed on exit, and timing helpers.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${CORVINEL_BUILD_DIR:-$top/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seconds one command takes, its output thrown away.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

# The median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END { printf "%.3f", v[int((NR + 1) / 2)] }'
}

# Reads every file of a folder whose name matches a pattern (default all),
# one cat per batch: 100,000 names exceed the argument limit of one command.
read_files() {
  find "$1" -maxdepth 1 -type f -name "${2:-*}" -exec cat {} + >/dev/null
}

# Copies the files of a folder matching a pattern into another, in batches.
copy_files() {
  find "$1" -maxdepth 1 -type f -name "$2" -exec cp -t "$3" {} +
}
