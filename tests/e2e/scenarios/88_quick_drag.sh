# A quick drag: the press and the moves come one after the other with no pause, as a hand makes
# them, and the strip follows from the first move past the threshold. Escape closes the popup.
rm -rf "$(settings_dir)"
start_product -os
check "the strip appears" probe wait-visible TfrmMonitorFloat 1 30
sleep 1
read_strip
x0=$((sl + 100)) y0=$((st + 12))
screenshot quick_drag_before
# The pointer comes onto the strip and presses at once. No probe runs while the button is held: a
# Wine process starting then ends the pointer's grab.
moves=()
for step in $(seq 30); do moves+=(mousemove $((x0 - 10 * step)) "$y0" sleep 0.05); done
xdotool mousemove "$x0" "$y0" mousedown 1 "${moves[@]}" mouseup 1
sleep 1
read -r l1 t1 r1 b1 v1 < <(strip_rect)
echo "  quick drag from $sl,$st to $l1,$t1"
check "the strip followed the quick drag" test "$l1" = $((sl - 300)) -a "$t1" = "$st"
pointer_to 5 5
sleep 1
screenshot quick_drag_after
check "no popup opened: the press was a drag" probe wait-gone TfrmMonitorPopup 2
# A click opens the popup; Escape closes it.
pointer_to $((l1 + 20)) $((t1 + 12))
sleep 0.3
xdotool click 1
check "a click opens the popup" probe wait-visible TfrmMonitorPopup 1 5
sleep 0.5
screenshot quick_drag_popup
xdotool key Escape
check "Escape closes the popup" probe wait-visible TfrmMonitorPopup 0 5
pointer_to 5 5
sleep 1.5
echo "  popup after Escape: $(probe window-rect TfrmMonitorPopup)"
screenshot quick_drag_popup_escaped
probe post TfrmVeskSystemMonitor 16
check "program ends on close" probe wait-gone TfrmVeskSystemMonitor 15
sleep 0.5
check "the settings hold the new place" test "$(settings_value FloatX),$(settings_value FloatY)" = "$l1,$t1"
