# Sourced by the scripts: the root of the clone and the settings every build shares.
VD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$VD_ROOT"
export CCACHE_NOHASHDIR=1
VD_JOBS="$(nproc 2>/dev/null || echo 2)"
