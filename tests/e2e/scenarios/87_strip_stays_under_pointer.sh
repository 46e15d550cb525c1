# A strip at the top edge stays when its popup closes with the pointer still on it (moved onto the
# strip's top margin, or a click on the strip while the popup is open); once the pointer leaves
# the strip, it slides up as before.
mkdir -p "$(settings_dir)"
printf '[General]\r\nLanguage=English\r\nAutoUpdate=0\r\nShowFloat=1\r\nFloatX=300\r\nFloatY=0\r\n' > "$(settings_file)"
start_product -os
check "the strip appears" probe wait-visible TfrmMonitorFloat 1 30
sleep 1
read_strip
read -r wl wt wr wb < <(work_area)
check "it starts at the work-area top" test "$st" = "$wt"

pointer_to $((sl + 30)) $((st + 18))
xdotool click 1
check "a click opens the popup" probe wait-visible TfrmMonitorPopup 1 10
pointer_to $((sl + 30)) $((st + 2))
check "the popup closes over the top margin" probe wait-visible TfrmMonitorPopup 0 5
sleep 1.5
read -r l1 t1 r1 b1 v1 < <(strip_rect)
check "the strip under the pointer stays" test "$l1,$t1,$r1" = "$sl,$st,$sr"
check "and the popup stays closed" probe wait-visible TfrmMonitorPopup 0 1
screenshot strip_stays_top_margin

pointer_to $((sl + 30)) $((st + 18))
xdotool click 1
check "the popup opens again" probe wait-visible TfrmMonitorPopup 1 10
sleep 0.5
xdotool click 1
sleep 1.5
read -r l2 t2 r2 b2 v2 < <(strip_rect)
check "a click on the strip with the popup open leaves it in place" test "$l2,$t2,$r2" = "$sl,$st,$sr"
screenshot strip_stays_after_click

# The popup closes over the top margin again; then the pointer leaves and the strip slides up.
pointer_to $((sl + 30)) $((st + 2))
check "the popup closes over the top margin again" probe wait-visible TfrmMonitorPopup 0 5
pointer_to $((sl + 100)) 400
for _ in $(seq 1 50); do
  read -r l3 t3 r3 b3 v3 < <(strip_rect)
  [ "$b3" = $((wt + 5)) ] && break
  sleep 0.2
done
check "leaving it slides it up to a 5-pixel sliver" test "$b3" = $((wt + 5))
screenshot strip_slid_after_leaving
e2e_stop_product
