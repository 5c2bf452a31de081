# Sourced by the scripts: the root of the clone and the settings every build shares.
VD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$VD_ROOT"
export CCACHE_NOHASHDIR=1
# Parallel jobs: VD_JOBS when set, else one per core, but no more than one per 1.5 GB of
# memory (a unity batch of tests under the sanitizers takes up to about 1 GB to compile).
if [ -z "${VD_JOBS:-}" ]; then
  VD_JOBS="$(nproc 2>/dev/null || echo 2)"
  mem_kb="$(awk '/^MemTotal:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)"
  if [ "${mem_kb:-0}" -gt 0 ]; then
    mem_jobs=$((mem_kb * 2 / 3 / 1024 / 1024))
    [ "$mem_jobs" -lt 1 ] && mem_jobs=1
    [ "$mem_jobs" -lt "$VD_JOBS" ] && VD_JOBS="$mem_jobs"
  fi
fi

# vd_phase NAME COMMAND...: runs the command and prints its wall time and the CPU time (user and
# system) of everything it ran.
vd_phase() {
  local name="$1"
  shift
  local start=$SECONDS before after
  before=$(awk '{print $16, $17}' /proc/$$/stat)
  "$@"
  after=$(awk '{print $16, $17}' /proc/$$/stat)
  awk -v name="$name" -v wall=$((SECONDS - start)) -v hz="$(getconf CLK_TCK)" -v b="$before" -v a="$after" \
    'BEGIN { split(b, x); split(a, y);
             printf "phase %s: %d s wall, %.1f s user, %.1f s system\n", name, wall, (y[1] - x[1]) / hz, (y[2] - x[2]) / hz }'
}
