# Sourced by the scripts that read where a window lies in an X server.
#
#   read_geometry WINDOW
#       sets client_x, client_y, client_w, client_h (the client area on the
#       screen) and frame_x, frame_y, frame_w, frame_h (its outer frame: the
#       client area less the manager's _NET_FRAME_EXTENTS, or else the frame
#       window that the manager has put it in; none without a manager);
#   absolute_corner WINDOW
#       prints the corner of WINDOW (outside its border) on the screen;
#   parent_of WINDOW
#       prints the window's parent.

parent_of() { xwininfo -children -id "$1" | awk '/Parent window id/ { print $4 }'; }

# Added up from each window's place in its parent: xwininfo's absolute
# position comes from the X server in 16 signed bits, which wrap round for a
# window in a frame near the end of that range.
absolute_corner() {
  local window=$1 x=0 y=0 info
  # A window that goes away meanwhile ends the walk.
  while info=$(xwininfo -id "$window" 2>/dev/null) && ! grep -q '(the root window)' <<<"$info"; do
    x=$((x + $(awk '/Relative upper-left X/ { print $NF }' <<<"$info")))
    y=$((y + $(awk '/Relative upper-left Y/ { print $NF }' <<<"$info")))
    window=$(parent_of "$window" 2>/dev/null) || break
    info=$(xwininfo -id "$window" 2>/dev/null) || break
    x=$((x + $(awk '/Border width:/ { print $NF }' <<<"$info")))
    y=$((y + $(awk '/Border width:/ { print $NF }' <<<"$info")))
  done
  echo "$x $y"
}

read_geometry() {
  local window=$1 info extents parent frame l=0 r=0 t=0 b=0 fx fy fw fh border
  info=$(xwininfo -id "$window")
  read -r client_x client_y < <(absolute_corner "$window")
  client_w=$(awk '/^ *Width:/ { print $NF }' <<<"$info")
  client_h=$(awk '/^ *Height:/ { print $NF }' <<<"$info")
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS)
  parent=$(parent_of "$window")
  if [[ $extents == *=* ]]; then
    IFS=', ' read -r l r t b <<<"${extents#*= }"
  elif ! xwininfo -id "$parent" | grep -q '(the root window)'; then
    # No extents: the frame is the manager's window that holds the client.
    frame=$(xwininfo -id "$parent")
    fx=$(awk '/Relative upper-left X/ { print $NF }' <<<"$frame")
    fy=$(awk '/Relative upper-left Y/ { print $NF }' <<<"$frame")
    fw=$(awk '/^ *Width:/ { print $NF }' <<<"$frame")
    fh=$(awk '/^ *Height:/ { print $NF }' <<<"$frame")
    border=$(awk '/Border width:/ { print $NF }' <<<"$frame")
    l=$((client_x - fx)) t=$((client_y - fy))
    r=$((fw + 2 * border - client_w - l)) b=$((fh + 2 * border - client_h - t))
  fi
  frame_x=$((client_x - l)) frame_y=$((client_y - t))
  frame_w=$((client_w + l + r)) frame_h=$((client_h + t + b))
}
