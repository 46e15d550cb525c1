# The process page: the CPU column sorts descending at the first click, so a child of the test
# that keeps one processor busy comes first, and ending the first row from its menu ends that
# child; the next click reverses the order; ending "explorer.exe" shows the permissions message;
# the net-only filter hides every row without a traffic source.
rm -f "$(settings_file)"
start_product
check "the main window shows" probe wait-visible TfrmVeskMonitorMain 1 30
child_copy=/tmp/vsm_e2e_child/aaa_child.exe
mkdir -p "$(dirname "$child_copy")" && cp "$test_child" "$child_copy"
wine "$child_copy" busy 60000 >/dev/null 2>&1 &
child_pid=$!
sleep 4
read -r ml mt mr mb mv < <(window_rect TfrmVeskMonitorMain)
click_at() { pointer_to "$1" "$2"; sleep 0.2; xdotool click 1; sleep "${3:-1}"; }
# The list starts 36 pixels into the panel at (9, 85); its header is 24 high, rows 45; column 0 is
# the list's width less 550, the menu buttons stand at the left of the last column.
list_top=$((mt + 85 + 36)) list_left=$((ml + 9))
header_y=$((list_top + 12)) row0_y=$((list_top + 24 + 22))
cpu_x=$((list_left + 312 + 30)) name_x=$((list_left + 60)) button_x=$((list_left + 312 + 7 * 70 + 12))
screenshot process_by_name
child_running() { pgrep -f 'aaa_child\.exe busy' >/dev/null; }
check "the child runs" child_running
click_at "$cpu_x" "$header_y" 1
sleep 2.5  # two refreshes: every share measured over a whole period
screenshot process_sorted_by_cpu_descending
open_row0_menu() {
  pointer_to $((list_left + 100)) "$row0_y"
  sleep 0.3
  click_at "$button_x" "$row0_y"
  probe wait-window '#32768' 5
}
check "the row's button opens its menu" open_row0_menu
sleep 0.5
screenshot process_row_menu
# "End Process" is the menu's first item, just below the cursor.
click_at $((button_x + 30)) $((row0_y + 3 + 11)) 1
for _ in $(seq 10); do child_running || break; sleep 0.5; done
check "the busy child was the first row by CPU and End Process ended it" bash -c "! pgrep -f 'aaa_child\.exe busy' >/dev/null"
# Had another process come first, its end may have been refused.
if probe wait-visible TVeskMessageBox 1 1; then
  screenshot process_busiest_first_refused
  xdotool key Return
  probe wait-visible TVeskMessageBox 0 5
fi
sleep 2.5  # two refreshes
screenshot process_after_end_child
click_at "$cpu_x" "$header_y" 2
screenshot process_sorted_by_cpu_ascending
# Name from A to Z again: none -> descending, then ascending.
click_at "$name_x" "$header_y" 1
click_at "$name_x" "$header_y" 2

# explorer.exe is the first row by name.
open_row0_menu
sleep 0.5
click_at $((button_x + 30)) $((row0_y + 3 + 11)) 1
check "ending explorer.exe shows the permissions message" probe wait-visible TVeskMessageBox 1 5
sleep 0.5
screenshot process_end_explorer_message
xdotool key Return
probe wait-visible TVeskMessageBox 0 5

# "Display Net Process Only" without a traffic source hides every row; "Display System Process".
read -r cl ct cr cb cv < <(probe child-rect TfrmVeskMonitorMain TfrmSoftMonitor)
click_at $((cr - 150)) $((ct + 19)) 2
screenshot process_net_only
click_at $((cr - 150)) $((ct + 19)) 1
click_at $((cr - 360)) $((ct + 19)) 2
screenshot process_with_system_processes
kill "$child_pid" 2>/dev/null
rm -rf "$(dirname "$child_copy")"

# Blocking without the traffic driver takes the whole executable. Wine's filtering platform opens
# no engine, so a stand-in of the system's fwpuclnt.dll (tests/e2e/filtering_platform_standin.cpp)
# is put in the prefix's system folder for this part and logs the filters it is given. Two
# processes of aaa_child.exe and one of aab_child.exe (another file) sort first by name.
e2e_stop_product
system_unix=$(winepath -u 'C:\windows\syswow64' 2>/dev/null)
[ -d "$system_unix" ] || system_unix=$(winepath -u 'C:\windows\system32' 2>/dev/null)
standin=$(dirname "$probe")/fwpuclnt.dll
filters_log=$system_unix/fwpuclnt.dll.log
cp -p "$system_unix/fwpuclnt.dll" "$system_unix/fwpuclnt.dll.e2e_saved" 2>/dev/null
cp "$standin" "$system_unix/fwpuclnt.dll"
rm -f "$filters_log"
block_dir=/tmp/vsm_e2e_block_$$
mkdir -p "$block_dir"
cp "$test_child" "$block_dir/aaa_child.exe"
cp "$test_child" "$block_dir/aab_child.exe"
children=()
for name in aaa aaa aab; do
  wine "$block_dir/${name}_child.exe" busy 120000 >/dev/null 2>&1 &
  children+=($!)
done
WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}fwpuclnt=n" start_product
check "the main window shows with the stand-in filtering platform" probe wait-visible TfrmVeskMonitorMain 1 30
sleep 4
read -r ml mt mr mb mv < <(window_rect TfrmVeskMonitorMain)
list_top=$((mt + 85 + 36)) list_left=$((ml + 9))
row0_y=$((list_top + 24 + 22)) button_x=$((list_left + 312 + 7 * 70 + 12))
# The blocked mark: a red disc over the lower right corner of the row's icon.
row_marked() {  # $1: screenshot, $2: row
  local pixel
  pixel=$(convert "$shots/$1.png" -crop "1x1+$((list_left + 8 + 32 - 7))+$((row0_y + 45 * $2 + 16 - 9))" \
    -format '%[fx:int(255*r)] %[fx:int(255*g)]' info: 2>/dev/null)
  [ "${pixel%% *}" -gt 180 ] 2>/dev/null && [ "${pixel##* }" -lt 90 ]
}
marks() { local row out=""; for row in 0 1 2 3; do row_marked "$1" "$row" && out+=1 || out+=0; done; echo "$out"; }
screenshot process_block_before
check "no row is marked before" test "$(marks process_block_before)" = 0000
open_block_question() {
  pointer_to $((list_left + 100)) "$row0_y"
  sleep 0.3
  click_at "$button_x" "$row0_y"
  probe wait-window '#32768' 5 || return 1
  sleep 0.5
  # "Block Network Access" is the menu's second item.
  click_at $((button_x + 30)) $((row0_y + 3 + 22 + 11)) 1
  probe wait-visible TVeskMessageBox 1 10
}
check "Block Network Access asks first" open_block_question
sleep 0.5
screenshot process_block_question
title=$(probe window-text TVeskMessageBox)
check "the question is a confirmation (title '$title')" test "$title" = Confirmation
# "No" is the box's right button, 16 pixels in from its lower right corner, 80 x 26.
read -r bl bt br bb bv < <(window_rect TVeskMessageBox)
click_at $((br - 16 - 40)) $((bb - 16 - 13)) 1
check "No closes the question" probe wait-visible TVeskMessageBox 0 5
sleep 2.5
screenshot process_block_declined
check "declining blocks nothing" test ! -s "$filters_log"
check "declining leaves every row unmarked" test "$(marks process_block_declined)" = 0000
check "asked again" open_block_question
sleep 0.5
# "Yes" stands 8 pixels left of "No".
read -r bl bt br bb bv < <(window_rect TVeskMessageBox)
click_at $((br - 16 - 80 - 8 - 40)) $((bb - 16 - 13)) 1
check "Yes closes the question" probe wait-visible TVeskMessageBox 0 5
sleep 2.5
screenshot process_block_accepted
# The log is the C runtime's UTF-8 text: a byte-order mark and CRLF line ends.
filter_lines() { sed '1s/^\xEF\xBB\xBF//; s/\r$//' "$filters_log" 2>/dev/null; }
echo "  filters: $(filter_lines | tr '\n' '|')"
check "yes blocks aaa_child.exe in four filters" test "$(filter_lines | grep -c '^add [0-9]* .*\\aaa_child\.exe$')" = 4
check "and nothing else" test "$(filter_lines | grep -vc '^add [0-9]* .*\\aaa_child\.exe$')" = 0
check "exactly the two rows of aaa_child.exe are marked" test "$(marks process_block_accepted)" = 1100
e2e_stop_product
kill "${children[@]}" 2>/dev/null
wait "${children[@]}" 2>/dev/null
if [ -f "$system_unix/fwpuclnt.dll.e2e_saved" ]; then
  mv -f "$system_unix/fwpuclnt.dll.e2e_saved" "$system_unix/fwpuclnt.dll"
else
  rm -f "$system_unix/fwpuclnt.dll"
fi
rm -f "$filters_log"
rm -rf "$block_dir"
