#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Runs a program under the openbox window manager on the X display in
# $DISPLAY (xvfb-run gives one), so that windows get frames and titles as on
# a desktop. Ends openbox afterwards and exits with the program's status.
#
#   with-openbox.sh PROGRAM [ARGUMENT...]
command -v openbox > /dev/null || { echo "openbox fehlt (Debian-Paket openbox)"; exit 1; }
command -v xprop > /dev/null || { echo "xprop fehlt (Debian-Paket x11-utils)"; exit 1; }
openbox --sm-disable > /dev/null 2>&1 &
wm=$!
# The window manager is running once it has announced itself on the root window.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ]; then
    echo "openbox startet nicht"
    kill "$wm" 2> /dev/null
    exit 1
  fi
  sleep 0.1
done
"$@"
status=$?
kill "$wm" 2> /dev/null
wait "$wm" 2> /dev/null
exit "$status"
