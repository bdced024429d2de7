# Sourced by the scripts that run programs in a scratch folder.
#
#   scratch_folder VARIABLE...
#
# Makes the scratch folder $work. When the script exits, the background
# processes whose ids the named variables hold at that moment (an empty one
# is skipped) are stopped, and the folder is removed.
scratch_folder() {
  work=$(mktemp -d)
  scratch_pid_variables=("$@")
  trap scratch_cleanup EXIT
}

scratch_cleanup() {
  local name pid
  for name in "${scratch_pid_variables[@]}"; do
    pid=${!name:-}
    if [[ -n $pid ]]; then kill "$pid" 2>/dev/null || true; fi
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
