# At 144 dpi (Wine's LogPixels) the strip and the popup are laid out one and a half times as large
# from their 96-dpi figures, with fonts and images drawn at that size.
logpixels_key='HKCU\Control Panel\Desktop'
wine reg add "$logpixels_key" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
rm -rf "$(settings_dir)"
start_product -os
check "the strip appears" probe wait-visible TfrmMonitorFloat 1 30
sleep 2
read_strip
read -r wl wt wr wb < <(work_area)
check "the strip is 38 pixels high (25 at 96 dpi)" test $((sb - st)) = 38
check "it keeps 15 pixels (10 at 96 dpi) from the work-area right" test "$sr" = $((wr - 15))
screenshot strip_144dpi
pointer_to $((sl + 30)) $((st + 18))
xdotool click 1
check "the popup opens" probe wait-visible TfrmMonitorPopup 1 10
for x in $(seq $((sl + 30)) 10 $((sr - 6))); do
  pointer_to "$x" $((st + 18))
  sleep 0.2
  [ "$(probe window-text TfrmMonitorPopup)" = "Memory usage" ] && break
done
sleep 1
screenshot popup_memory_144dpi
# At 144 dpi the main window would be 1320 x 900; it takes the largest scale at which it fits the
# work area, keeping its proportions.
start_product
check "a second start shows the main window" probe wait-visible TfrmVeskMonitorMain 1 30
sleep 3
read -r ml mt mr mb mv < <(window_rect TfrmVeskMonitorMain)
echo "  main window $ml,$mt-$mr,$mb in the work area $wl,$wt-$wr,$wb"
check "the main window fits the work area" test "$ml" -ge "$wl" -a "$mt" -ge "$wt" -a "$mr" -le "$wr" -a "$mb" -le "$wb"
skew=$(((mr - ml) * 600 - (mb - mt) * 880))
check "it keeps the proportions of 880 x 600" test "${skew#-}" -le 1760
screenshot main_window_144dpi
e2e_stop_product
wine reg delete "$logpixels_key" /v LogPixels /f >/dev/null 2>&1
