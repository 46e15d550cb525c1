# The real program on the simulated machine, whose driver starts late: DManager.dll beside the
# program cannot start the simulated kernel driver until its file is back, as when the program
# starts at log-on before a driver is up. The driver's own tally then shows that the program asked
# again and read both the traffic filter and the hardware, cycle after cycle.
use_simulated_machine
folder=$(dirname "$exe")
stop_simulated_driver "$folder"
mv "$folder/VeskSimDrv.sys" "$folder/VeskSimDrv.sys.late"
start_product -os
check "main form appears" probe wait-window TfrmVeskSystemMonitor 30
# The strip is made after the hardware components were detected, without a driver.
check "the strip shows" probe wait-visible TfrmMonitorFloat 1 60
sleep 2
mv "$folder/VeskSimDrv.sys.late" "$folder/VeskSimDrv.sys"
# Generous deadlines: on a loaded machine the driver's service takes a while to start.
for _ in $(seq 120); do
  totals=$(served_to_product filter 0x0012C807)
  first=$(hardware_reads)
  [ "$totals" -ge 4 ] && [ "$first" -ge 1 ] && break
  sleep 0.5
done
simdrv_ctl served | grep ' VeskSystemMonitor\.exe ' | sed 's/^/  served: /'
check "the traffic engine read the filter's counters ($totals requests)" test "$totals" -ge 4
check "the hardware thread read the late driver's hardware ($first reads)" test "$first" -ge 1
# The components detected with the driver are refreshed every cycle: the reads go on.
for _ in $(seq 60); do
  later=$(hardware_reads)
  [ "$later" -gt "$first" ] && break
  sleep 0.5
done
check "the hardware readings go on ($first, then $later reads)" test "$later" -gt "$first"
screenshot simulated_machine_background
probe post TfrmVeskSystemMonitor 16
check "program ends on close" probe wait-gone TfrmVeskSystemMonitor 15
