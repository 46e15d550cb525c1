# The log-on task: the first run (no settings folder yet) registers it in the prefix's task store
# where the program's folder is safe, the main menu's "Run on Startup" shows it checked and removes
# it at a click, or explains a refusal; the news button without any news shows the "no unread
# message" box.
# Wine keeps Task Scheduler 2.0 tasks as files under system32\Tasks and 1.0 work items as .job
# files under Windows\Tasks; the program picks the scheduler by the Windows version Wine reports:
# the 1.0 work item on XP, the 2.0 task from Vista on.
task_store() {
  local windows; windows=$(winepath -u 'C:\windows' 2>/dev/null)
  find "$windows/system32/tasks" "$windows/tasks" -maxdepth 1 -type f -iname 'Vesk System Monitor*' 2>/dev/null
}
find "$(winepath -u 'C:\windows' 2>/dev/null)"/{system32/tasks,tasks} -maxdepth 1 -type f \
  -iname 'Vesk System Monitor*' -delete 2>/dev/null
rm -rf "$(settings_dir)"
start_product
check "the first run shows the main window" probe wait-visible TfrmVeskMonitorMain 1 30
sleep 3
task=$(task_store)
echo "  task store: ${task:-(nothing)}"
screenshot autostart_first_run

read -r ml mt mr mb mv < <(window_rect TfrmVeskMonitorMain)
click_at() { pointer_to "$1" "$2"; sleep 0.2; xdotool click 1; sleep "${3:-1}"; }
# "Run on Startup" is the item after "Check for Updates" and the separator.
startup_item_y() { echo $(($1 + 3 + 5 * 22 + 7 + 11)); }
open_main_menu() {
  click_at $((mr - 49)) $((mt + 15))
  probe wait-window '#32768' 5 || return 1
  sleep 1
}
click_startup_item() {
  local ux uy ur ub uv
  read -r ux uy ur ub uv < <(window_rect '#32768')
  click_at $((ux + 40)) "$(startup_item_y "$uy")" 2
}
# The tick's place at the left of an item of the open menu: dark pixels there are its check mark.
item_checked() {
  local ux uy ur ub uv crop=$shots/.tick_$$.png dark
  read -r ux uy ur ub uv < <(window_rect '#32768')
  import -window root -crop "14x12+$((ux + 8))+$(($1 - 6))" +repage "$crop" 2>/dev/null
  dark=$(convert "$crop" -colorspace gray -threshold 60% -negate -format '%[fx:mean]' info: 2>/dev/null)
  rm -f "$crop"
  python3 -c 'import sys; sys.exit(0 if float(sys.argv[1] or 0) > 0.05 else 1)' "${dark:-0}"
}
startup_checked() {
  local ux uy ur ub uv
  read -r ux uy ur ub uv < <(window_rect '#32768')
  item_checked "$(startup_item_y "$uy")"
}
startup_unchecked() { ! startup_checked; }
# "Check for Updates" (checked by default) shows that a tick is seen where there is one.
updates_checked() {
  local ux uy ur ub uv
  read -r ux uy ur ub uv < <(window_rect '#32768')
  item_checked $((uy + 3 + 4 * 22 + 11))
}
# Wine gives every file and folder the same security: owned by the user, who has full control.
# From Vista on the user's own unelevated programs could replace the program, so the first run
# registers nothing and "Run on Startup" explains why; on XP all of the user's programs are
# administrators, and the work item is registered.
if reports_windows_xp; then
  check "the first run registered the log-on task" test -n "$task"
  check "the task store is XP's 1.0 work items" test -n "$task" -a -z "${task##*/windows/tasks/*}"
  # A work item keeps its application name as UTF-16LE text.
  check "the work item starts this program" python3 -c \
    'import sys; sys.exit(b"VeskSystemMonitor.exe" not in open(sys.argv[1], "rb").read().decode("utf-16-le", "ignore").encode())' "$task"
  check "the menu button opens the main menu" open_main_menu
  screenshot autostart_menu_checked
  check "the check mark reads the task: on" startup_checked
  click_startup_item
  for _ in $(seq 10); do [ -z "$(task_store)" ] && break; sleep 0.5; done
  check "Run on Startup unchecked removes the task" test -z "$(task_store)"
else
  check "the first run from a folder users can write registers no task" test -z "$task"
  check "the menu button opens the main menu" open_main_menu
  screenshot autostart_menu_refused_unchecked
  click_startup_item
  check "Run on Startup explains the refusal in a message box" probe wait-visible TVeskMessageBox 1 10
  sleep 0.5
  screenshot autostart_refused
  title=$(probe window-text TVeskMessageBox)
  check "the box is an information box (title '$title')" test "$title" = Information
  xdotool key Return
  check "OK closes the box" probe wait-visible TVeskMessageBox 0 5
  check "the refused task is not registered" test -z "$(task_store)"
fi
open_main_menu
screenshot autostart_menu_unchecked
check "the tick is seen on Check for Updates" updates_checked
check "the check mark reads the task: off" startup_unchecked
xdotool key Escape
sleep 1

# A language change fills the menu again and closing and showing the main window makes it anew:
# neither may turn the first run's autostart on again, and the mark keeps following the task.
# The language submenu is entered by the keyboard from its item; its order is the folder's, so
# the items are tried until the language is another one.
choose_language() {  # $1: "other" for any language but the stored one, else a base name
  local before k ux uy ur ub uv item_y
  before=$(settings_value Language)
  for k in 0 1 2; do
    open_main_menu || return 1
    read -r ux uy ur ub uv < <(window_rect '#32768')
    item_y=$(($(startup_item_y "$uy") + 22))
    pointer_to $((ux + 40)) "$item_y"
    sleep 1.5
    # Into the submenu by the keyboard: Right selects its first item.
    xdotool key Right
    sleep 0.5
    for _ in $(seq "$k"); do xdotool key Down; sleep 0.2; done
    xdotool key Return
    sleep 2
    local now; now=$(settings_value Language)
    if [ "$1" = other ] && [ -n "$now" ] && [ "$now" != "$before" ]; then return 0; fi
    [ "$1" = "$now" ] && return 0
    xdotool key Escape Escape 2>/dev/null
  done
  return 1
}
check "the language submenu changes the language" choose_language other
echo "  language now: $(settings_value Language)"
check "the language change leaves the task as it was" test -z "$(task_store)"
open_main_menu
screenshot autostart_menu_after_language_change
check "after the language change the check mark reads the task: off" startup_unchecked
xdotool key Escape
sleep 1
read -r ml mt mr mb mv < <(window_rect TfrmVeskMonitorMain)
click_at $((mr - 19)) $((mt + 15))
check "the close button hides the main window" probe wait-visible TfrmVeskMonitorMain 0 10
probe post TVeskTrayIconWindow 1025 0 513 >/dev/null
probe post TVeskTrayIconWindow 1025 0 514 >/dev/null
check "a tray click shows it again" probe wait-visible TfrmVeskMonitorMain 1 10
sleep 2
check "showing the main window again leaves the task as it was" test -z "$(task_store)"
open_main_menu
screenshot autostart_menu_reshown
check "after the re-show the check mark reads the task: off" startup_unchecked
xdotool key Escape
sleep 1
check "English again" choose_language English

# A restart is no first run: the task stays away.
probe post TfrmVeskSystemMonitor 16 >/dev/null
probe wait-gone TfrmVeskSystemMonitor 15
start_product
probe wait-visible TfrmVeskMonitorMain 1 30
sleep 3
check "a later start does not register the task again" test -z "$(task_store)"

# The news button: no news reached the program (no outside network), so the box says so.
read -r ml mt mr mb mv < <(window_rect TfrmVeskMonitorMain)
click_at $((ml + 710)) $((mt + 21)) 2
check "the news button shows a message box" probe wait-visible TVeskMessageBox 1 10
sleep 0.5
screenshot autostart_no_news
title=$(probe window-text TVeskMessageBox)
check "the box is an information box (title '$title')" test "$title" = Information
xdotool key Return
check "OK closes the box" probe wait-visible TVeskMessageBox 0 5
screenshot autostart_no_news_closed
