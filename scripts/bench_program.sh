#!/usr/bin/env bash
# Whole-program benchmark under Wine, beside Wine's own task manager in the same prefix and display.
#   bash scripts/bench_program.sh [STRIP_SECONDS [MAIN_SECONDS]]
#       two configurations one after the other, taskmgr.exe running through both: the floating strip
#       with the CPU popup open (60 s by default), then the strip, the popup and the main window on
#       its process page (120 s); prints each one's CPU share of one core, both resident sets and
#       the ratios program / taskmgr.
#   bash scripts/bench_program.sh --churn [MINUTES]
#       the second configuration while one short-lived process starts every second (30 minutes by
#       default); prints the program's resident set, handle count and GDI objects at the start,
#       every five minutes and at the end.
# Needs the Windows build (bash scripts/build.sh win32); VSM_BENCH_EXE=PATH measures another copy of
# the executable (a saved "before"). Not part of the test run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
churn_minutes=
if [ "${1:-}" = --churn ]; then
  churn_minutes=${2:-30}
else
  strip_seconds=${1:-60}
  main_seconds=${2:-120}
fi
exe=${VSM_BENCH_EXE:-$root/build/win32/src/VeskSystemMonitor.exe}
probe_exe=$root/build/win32/tests/e2e/e2e_probe.exe
[ -f "$exe" ] && [ -f "$probe_exe" ] || { echo "build the Windows tree first: bash scripts/build.sh win32" >&2; exit 2; }
export WINEPREFIX=${WINEPREFIX:-$root/build/win32/wineprefix-bench}
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
fi
# shellcheck source=scripts/virtual_display.sh
source "$root/scripts/virtual_display.sh"
[ -z "${DISPLAY:-}" ] && start_virtual_display 93
trap 'wineserver -k 2>/dev/null; stop_virtual_display' EXIT
probe() { wine "$probe_exe" "$@" 2>/dev/null | tr -d '\r'; }

# The Linux process of a Windows program of this prefix, by its executable's name.
pid_of() {
  local pid
  for pid in $(pgrep -f "$1"); do
    tr '\0' '\n' 2>/dev/null < "/proc/$pid/environ" | grep -qx "WINEPREFIX=$WINEPREFIX" && { echo "$pid"; return; }
  done
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
hz=$(getconf CLK_TCK)
program_pattern='^[^ ]*VeskSystemMonitor\.exe'

# Opens the CPU popup with a real click on the strip's left cell, then moves to the CPU cell.
open_cpu_popup() {
  local sl st sr sb x
  read -r sl st sr sb _ < <(probe window-rect TfrmMonitorFloat)
  xdotool mousemove --sync $((sl + 20)) $((st + 12)) click 1
  probe wait-visible TfrmMonitorPopup 1 10 || { echo "the popup did not open" >&2; exit 1; }
  for x in $(seq $((sl + 20)) 8 $((sr - 4))); do
    xdotool mousemove --sync "$x" $((st + 12))
    [ "$(probe window-text TfrmMonitorPopup)" = "CPU usage" ] && break
  done
}

# Starts the program: "strip" with the strip only, "main" as a first start without parameters,
# which shows the main window on its process page as well.
start_program() {
  if [ "$1" = main ]; then
    local settings
    settings="$(winepath -u "$(probe appdata)" 2>/dev/null)/Vesk System Monitor/VeskSystemMonitor.ini"
    rm -f "$settings"
    wine "$exe" >/dev/null 2>&1 &
    probe wait-visible TfrmVeskMonitorMain 1 60 || { echo "the main window did not appear" >&2; exit 1; }
  else
    wine "$exe" -os >/dev/null 2>&1 &
  fi
  probe wait-visible TfrmMonitorFloat 1 60 || { echo "the strip did not appear" >&2; exit 1; }
  sleep 5
  open_cpu_popup
  program=$(pid_of "$program_pattern")
  [ -n "$program" ] || { echo "the program's process is missing" >&2; exit 1; }
}

stop_program() {
  kill "$program" 2>/dev/null || true
  for _ in $(seq 100); do [ -d "/proc/$program" ] || break; sleep 0.1; done
  probe wait-gone TfrmMonitorFloat 10 || true
}

share() { awk -v a="$1" -v b="$2" -v hz="$hz" -v s="$3" 'BEGIN {printf "%.2f", (b - a) * 100 / hz / s}'; }
ratio() { awk -v p="$1" -v t="$2" 'BEGIN { if (t > 0) printf "%.2f", p / t; else printf "-" }'; }
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }

# One configuration: both processes over the same interval; prints one row of the table.
measure() {
  local name=$1 seconds=$2 p0 t0 p1 t1 start elapsed pshare tshare prss trss prss0 popup_open
  p0=$(cpu_ticks "$program") t0=$(cpu_ticks "$taskmgr") prss0=$(rss_kb "$program")
  start=$(date +%s%N)
  sleep "$seconds"
  p1=$(cpu_ticks "$program") t1=$(cpu_ticks "$taskmgr")
  prss=$(rss_kb "$program") trss=$(rss_kb "$taskmgr")
  elapsed=$(awk -v a="$start" -v b="$(date +%s%N)" 'BEGIN {printf "%.2f", (b - a) / 1e9}')
  popup_open=$(probe wait-visible TfrmMonitorPopup 1 1 && echo yes || echo no)
  pshare=$(share "$p0" "$p1" "$elapsed") tshare=$(share "$t0" "$t1" "$elapsed")
  printf '%-34s %8s %8s %6s %9s %9s %6s %+9d %5s\n' "$name, ${elapsed%.*} s" "$pshare" "$tshare" \
    "$(ratio "$pshare" "$tshare")" "$(mb "$prss")" "$(mb "$trss")" "$(ratio "$prss" "$trss")" \
    "$((prss - prss0))" "$popup_open"
}

# Resident set in KB, handle count and GDI objects of the program ("-1": Wine does not answer).
print_counts() {
  local counts
  counts=$(probe process-counts VeskSystemMonitor.exe || echo "-1 -1 -1")
  read -r handles gdi user <<<"$counts"
  printf '%-10s %10s %8s %8s %8s\n' "$1" "$(rss_kb "$program")" "$handles" "$gdi" "$user"
}

wineserver -p </dev/null >/dev/null 2>&1 || true
if [ -n "$churn_minutes" ]; then
  start_program main
  echo "churn: one process of 1.5 s a second for $churn_minutes min, strip, popup and process page open"
  printf '%-10s %10s %8s %8s %8s\n' "minute" "RSS KB" "handles" "GDI" "USER"
  print_counts start
  first=$(rss_kb "$program") first_counts=$(probe process-counts VeskSystemMonitor.exe || echo "-1 -1 -1")
  done_minutes=0
  while [ "$done_minutes" -lt "$churn_minutes" ]; do
    step=$((churn_minutes - done_minutes < 5 ? churn_minutes - done_minutes : 5))
    probe churn $((step * 60)) >/dev/null
    done_minutes=$((done_minutes + step))
    print_counts "$done_minutes"
  done
  read -r h0 g0 _ <<<"$first_counts"
  read -r h1 g1 _ < <(probe process-counts VeskSystemMonitor.exe || echo "-1 -1 -1")
  echo "change over the run: RSS $(($(rss_kb "$program") - first)) KB," \
    "handles $([ "$h0" -ge 0 ] && echo $((h1 - h0)) || echo 'not answered by Wine')," \
    "GDI objects $([ "$g0" -ge 0 ] && echo $((g1 - g0)) || echo 'not answered by Wine')"
  echo "popup still open: $(probe wait-visible TfrmMonitorPopup 1 1 && echo yes || echo no)"
  exit 0
fi

wine taskmgr >/dev/null 2>&1 &
sleep 5
taskmgr=$(pid_of '^[^ ]*taskmgr\.exe')
[ -n "$taskmgr" ] || { echo "taskmgr.exe is missing" >&2; exit 1; }
printf '%-34s %8s %8s %6s %9s %9s %6s %9s %5s\n' "configuration" "CPU %" "taskmgr" "ratio" \
  "RSS MB" "taskmgr" "ratio" "RSS +KB" "popup"
start_program strip
measure "strip + popup" "$strip_seconds"
stop_program
start_program main
measure "strip + popup + process page" "$main_seconds"
stop_program
echo "CPU %: share of one core; RSS: resident set at the end; RSS +KB: the program's growth during the run"
