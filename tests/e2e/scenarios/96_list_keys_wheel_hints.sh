# The process list by keyboard, wheel and hint: a click selects a row, the arrows move the
# selection and Shift widens it, End scrolls to the last row, the menu key and Shift+F10 open the
# focused row's menu and Escape closes it; wheel deltas below a notch add up and reach the list
# under the pointer though the focus is elsewhere; a process name cut short shows whole in a hint.
# The operating-system tree takes the arrows too.
rm -f "$(settings_file)"
long_name=aaa_process_with_a_name_far_too_long_for_its_column
child_copy=/tmp/vsm_e2e_hint/$long_name.exe
mkdir -p "$(dirname "$child_copy")" && cp "$test_child" "$child_copy"
wine "$child_copy" busy 120000 >/dev/null 2>&1 &
child_pid=$!
# More rows than the list shows, so it has something to scroll.
idle_pids=()
for i in 1 2 3 4 5 6; do
  wine "$test_child" wait >/dev/null 2>&1 &
  idle_pids+=($!)
done
start_product
check "the main window shows" probe wait-visible TfrmVeskMonitorMain 1 30
sleep 3
read -r ll lt lr lb lv < <(probe child-rect TfrmVeskMonitorMain TVeskReportList)
# Header 24 high, rows 45; a free spot of a row: the right part of the last column.
row_y() { echo $((lt + 24 + 45 * $1 + 22)); }
free_x=$((lr - 24))
colour_at() { convert "$shots/$1.png" -format "%[pixel:p{$2,$3}]" info: 2>/dev/null; }
selected() { [ "$(colour_at "$1" "$free_x" "$2")" = "srgb(204,228,247)" ]; }
not_selected() { ! selected "$@"; }
rows_selected() { local shot=$1 r; shift; for r in "$@"; do selected "$shot" "$(row_y "$r")" || return 1; done; }
away() { pointer_to $((ll + 200)) $((lt - 60)); sleep 0.5; }

pointer_to $((ll + 200)) "$(row_y 1)"
sleep 0.2
xdotool click 1
away
screenshot list_row_clicked
check "a click selects the row" selected list_row_clicked "$(row_y 1)"
check "and only that row" not_selected list_row_clicked "$(row_y 0)"
xdotool key Down Down
sleep 0.5
screenshot list_arrow_down
check "Down twice moves the selection two rows" selected list_arrow_down "$(row_y 3)"
check "the clicked row is no longer selected" not_selected list_arrow_down "$(row_y 1)"
xdotool key shift+Down shift+Down
sleep 0.5
screenshot list_shift_down
check "Shift+Down widens the selection (multi-select)" rows_selected list_shift_down 3 4 5
xdotool key End
sleep 0.5
screenshot list_end
check "End selects the last row and scrolls it into view" selected list_end $((lb - 20))
xdotool key Home
sleep 0.5
screenshot list_home
check "Home goes back to the first row" selected list_home "$(row_y 0)"

xdotool key Menu
check "the menu key opens the focused row's menu" probe wait-window '#32768' 5
sleep 0.5
screenshot list_menu_key
xdotool key Escape
check "Escape closes the menu" probe wait-gone '#32768' 5
xdotool key shift+F10
check "Shift+F10 opens it too" probe wait-window '#32768' 5
sleep 0.5
screenshot list_shift_f10
xdotool key Escape
check "Escape closes it again" probe wait-gone '#32768' 5

# The focus on the main window (a click on its tab), the pointer over the list: the wheel goes
# to the list. Half a notch (60 at three rows a notch) is one and a half rows: one row scrolls.
read -r ml mt mr mb mv < <(window_rect TfrmVeskMonitorMain)
pointer_to $((ml + 60)) $((mt + 60))
sleep 0.2
xdotool click 1
sleep 1
pointer_to $((ll + 200)) "$(row_y 2)"
sleep 0.5
# The names and icons only: the figures change with every refresh.
# The names' and icons' dark pixels only: the figures change with every refresh and the row
# under the pointer may lose its hover tint meanwhile.
crop() {
  convert "$shots/$1.png" -crop "250x$((lb - lt - 60))+$ll+$((lt + 30))" +repage -colorspace Gray \
    -threshold 50% "/tmp/vsm_e2e_hint/$1.gray"
}
same() { cmp -s "/tmp/vsm_e2e_hint/$1.gray" "/tmp/vsm_e2e_hint/$2.gray"; }
differs() { ! same "$@"; }
screenshot wheel_before && crop wheel_before
wheel_y=$(row_y 2)
wheel_lparam=$(( (wheel_y << 16) | (ll + 200) ))
probe send TfrmVeskMonitorMain 0x020A $(( (-20 & 0xFFFF) << 16 )) "$wheel_lparam"
sleep 0.5
screenshot wheel_small && crop wheel_small
check "a delta of a sixth of a notch scrolls nothing yet" same wheel_before wheel_small
probe send TfrmVeskMonitorMain 0x020A $(( (-20 & 0xFFFF) << 16 )) "$wheel_lparam"
sleep 0.5
screenshot wheel_added && crop wheel_added
check "the second adds up to one row" differs wheel_before wheel_added
xdotool click 4 click 4
sleep 0.5
screenshot wheel_buttons_up && crop wheel_buttons_up
check "real wheel notches over the list scroll it back to the top" same wheel_before wheel_buttons_up

# The long name sorts first; hovering over it shows it whole, below the pointer, where row 0
# has no text of its own (its description is empty, the figures stand higher).
dark_below_name() {
  convert "$shots/$1.png" -crop "250x10+$((ll + 200))+$(( $(row_y 0) + 10 ))" +repage -colorspace Gray \
    -threshold 50% -negate -format "%[fx:mean]" info:
}
away
screenshot hint_none
pointer_to $((ll + 120)) $(( $(row_y 0) - 7 ))
sleep 3
screenshot hint_long_name
echo "  dark share below the name: without hint $(dark_below_name hint_none), hovered $(dark_below_name hint_long_name)"
check "nothing is written there without the hint" awk -v m="$(dark_below_name hint_none)" 'BEGIN { exit !(m < 0.01) }'
check "the cut name shows whole in a hint" awk -v m="$(dark_below_name hint_long_name)" 'BEGIN { exit !(m > 0.02) }'
pointer_to $((ll + 120)) "$(row_y 1)"
sleep 3
screenshot hint_short_name
check "a name that fits has none" awk -v m="$(dark_below_name hint_short_name)" 'BEGIN { exit !(m < 0.01) }'
away

# The operating-system tree (rows of 30): a click selects a row, Down moves the selection.
pointer_to $((ml + 390)) $((mt + 65))
sleep 0.2
xdotool click 1
sleep 2
read -r tl tt tr tb tv < <(probe child-rect TfrmVeskMonitorMain TVeskInfoTree)
tree_free_x=$((tr - 40))
tree_selected() { [ "$(colour_at "$1" "$tree_free_x" $((tt + 30 * $2 + 15)))" = "srgb(204,228,247)" ]; }
tree_not_selected() { ! tree_selected "$@"; }
pointer_to $((tl + 60)) $((tt + 15))
sleep 0.2
xdotool click 1
away
xdotool key Down Down
sleep 0.5
screenshot tree_down
check "Down twice moves the tree's selection two rows" tree_selected tree_down 2
check "the first row is no longer selected" tree_not_selected tree_down 0

probe post TfrmVeskSystemMonitor 16
check "program ends on close" probe wait-gone TfrmVeskSystemMonitor 15
kill "$child_pid" "${idle_pids[@]}" 2>/dev/null
rm -rf /tmp/vsm_e2e_hint
