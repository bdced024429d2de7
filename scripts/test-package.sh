#!/usr/bin/env bash
# The Debian package from end to end, as a user meets it:
#   1. scripts/build-package.sh builds it; lintian finds no error in it; its
#      Depends holds the libraries that dpkg-shlibdeps found and fonts-wine;
#   2. `apt-get install ./quovara_*.deb` installs it, apt resolving the
#      dependencies; quovara-cli --version runs from /usr/bin and man finds
#      both pages;
#   3. the user nobody, with a scratch HOME, starts the window as the menu
#      does (the desktop entry's Exec) under Xvfb with a window manager,
#      which closes it; the settings land in that user's
#      ~/.config/Quovara/Quovara.ini and nothing is written under /usr;
#   4. the same run as root: its settings go to root's per-user folder too,
#      never beside /usr/bin/quovara;
#   5. `apt-get purge quovara` removes every file that the package installed.
# The machine is left as it was: files that stood where the package installs
# are put back, packages that apt pulled in for it are purged again, and a
# quovara package that was installed before is never touched (the stage then
# fails without touching anything).
#
#   scripts/test-package.sh [build folder, default build/package]
# Needs root: run by another user, it builds the package as that user and
# runs the rest through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

id=org.quovara.Quovara
title='Quovara 1.6'
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300)

say() { echo "test-package: $*"; }

# dpkg's status of quovara: "... not-installed" when it has never been there
# or has been purged.
package_status() {
  dpkg-query -W -f='${Status}' quovara 2>/dev/null || echo "unknown ok not-installed"
}
if [[ $(package_status) != *not-installed* ]]; then
  say "FAIL: a quovara package is on this machine already ($(package_status)); purge it to run this stage" >&2
  exit 1
fi

# 1. Build.
if [[ ${1:-} == --package ]]; then
  deb=$(realpath "${2:?--package needs the package file}")
else
  deb=$(bash scripts/build-package.sh "${1:-build/package}" | tail -n1)
  deb=$(realpath "$deb")
  say "built $deb"
  if [[ $(id -u) -ne 0 ]]; then
    exec sudo bash "$0" --package "$deb"
  fi
fi

work=$(mktemp -d)
chmod 755 "$work"
xvfb_pid=
wm_pid=
app_pid=
installed=0
backups=()
pulled_in=()
created_settings=()

cleanup() {
  local status=$?
  for pid in $app_pid $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  if ((installed)) && [[ $(package_status) != *not-installed* ]]; then
    "${apt[@]}" purge quovara >"$work/cleanup-purge.log" 2>&1 || cat "$work/cleanup-purge.log"
  fi
  if ((${#pulled_in[@]})); then
    say "removing the packages that apt installed for quovara: ${pulled_in[*]}"
    "${apt[@]}" purge "${pulled_in[@]}" >"$work/cleanup-pulled.log" 2>&1 || cat "$work/cleanup-pulled.log"
  fi
  local file
  for file in "${created_settings[@]}"; do
    rm -f "$file"
  done
  for file in "${backups[@]}"; do
    mkdir -p "$(dirname "$file")"
    cp -a "$work/backup$file" "$file"
  done
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  if [[ -s $work/app.log ]]; then echo "--- program output:"; tail -n 40 "$work/app.log"; fi
  exit 1
}

# Lint, look at the control fields.
if ! lintian --fail-on error --display-info "$deb" >"$work/lintian.log" 2>&1; then
  cat "$work/lintian.log"
  fail "lintian reports errors in $(basename "$deb")"
fi
sed '/running with root privileges/d; s/^/lintian: /' "$work/lintian.log"
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in libqt6widgets6 libc6 fonts-wine; do
  [[ $depends == *"$dependency"* ]] || fail "Depends lacks $dependency: $depends"
done
version=$(dpkg-deb -f "$deb" Version)

# What the package will install, and what of that already stands on the disk:
# those files are put back after the purge.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's:^\./:/:; s:/$::' | sed '/^$/d' >"$work/contents"
while IFS= read -r path; do
  if [[ -e $path && ! -d $path ]]; then
    mkdir -p "$work/backup$(dirname "$path")"
    cp -a "$path" "$work/backup$path"
    backups+=("$path")
  fi
done <"$work/contents"
((${#backups[@]} == 0)) || say "files that stood where the package installs, kept aside: ${backups[*]}"
new_paths=()
while IFS= read -r path; do
  [[ -e $path ]] || new_paths+=("$path")
done <"$work/contents"

# 2. Install, as a user would.
installed=1
if ! "${apt[@]}" install "$deb" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  fail "apt-get install $(basename "$deb") failed"
fi
# apt's list of NEW packages names exactly what this install brought in.
mapfile -t pulled_in < <(sed -n '/^The following NEW packages will be installed:/,/^[^ ]/{/^ /p}' "$work/install.log" |
  tr -s ' ' '\n' | sed '/^$/d; /^quovara$/d')
[[ $(dpkg-query -W -f='${Version}' quovara) == "$version" ]] || fail "quovara $version is not installed"
say "installed quovara $version"

cli=$(PATH=/usr/bin:/bin command -v quovara-cli) || fail "quovara-cli is not on the PATH"
[[ $cli == /usr/bin/quovara-cli ]] || fail "quovara-cli runs from $cli, not /usr/bin"
cli_version=$(quovara-cli --version | head -n1)
[[ $cli_version == "quovara-cli $version" ]] || fail "quovara-cli --version says '$cli_version'"
for page in quovara quovara-cli; do
  [[ $(man -w "$page") == "/usr/share/man/man1/$page.1.gz" ]] || fail "man does not find $page(1)"
done
say "ok: $cli_version runs from /usr/bin; man finds both pages"

# 3. and 4. The installed window, started from its menu entry by a user.
entry=/usr/share/applications/$id.desktop
[[ -f $entry ]] || fail "no menu entry $entry"
read -ra launch < <(sed -n 's/^Exec=//p' "$entry" | sed 's/ *%[fFuUdDnNickvm]//g')
((${#launch[@]})) || fail "the menu entry has no Exec line"

source scripts/lib/xvfb.sh
start_private_xvfb "$work" || fail "Xvfb did not start"
# A window manager closes the window as a user's click on its close box does.
mkdir "$work/wm-home"
HOME=$work/wm-home openbox --sm-disable >"$work/wm.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  wmctrl -m >/dev/null 2>&1 && break
  sleep 0.1
done
wmctrl -m >/dev/null 2>&1 || fail "openbox did not start: $(cat "$work/wm.log")"

# Runs the menu entry's command as user $1 with the scratch HOME $2, closes
# the window through the window manager and waits for the program to end.
run_from_menu() {
  local user=$1 home=$2
  : >"$work/app.log"
  runuser -u "$user" -- env -i HOME="$home" XDG_RUNTIME_DIR="$home/runtime" \
    PATH=/usr/bin:/bin DISPLAY="$DISPLAY" LC_ALL=C.UTF-8 \
    "${launch[@]}" >>"$work/app.log" 2>&1 &
  app_pid=$!
  local wid
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name "^${title//./\\.}\$" | head -n1) ||
    fail "the installed window did not appear for $user"
  [[ -n $wid ]] || fail "the installed window did not appear for $user"
  # Once the window manager lists the window, it can close it.
  local listed_id
  listed_id=$(printf '0x%08x' "$wid")
  for _ in $(seq 100); do
    wmctrl -l | grep -q "^$listed_id " && break
    sleep 0.1
  done
  wmctrl -i -c "$listed_id"
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the window of $user did not close"
  local rc=0
  wait "$app_pid" || rc=$?
  app_pid=
  ((rc == 0)) || fail "quovara ended with exit code $rc for $user"
}

# $1 user, $2 group: a fresh HOME of that user's own.
scratch_home() {
  local home
  home=$(mktemp -d "$work/home-$1.XXXXXX")
  mkdir -m 700 "$home/runtime"
  chown -R "$1:$2" "$home"
  echo "$home"
}

check_settings_of() {
  local user=$1 home=$2
  local settings=$home/.config/Quovara/Quovara.ini
  [[ -f $settings ]] || fail "$user's settings did not land in ~/.config/Quovara/Quovara.ini"
  [[ $(stat -c %U "$settings") == "$user" ]] || fail "$user's settings file belongs to $(stat -c %U "$settings")"
  [[ $(head -n1 "$settings") == $'[Quovara]\r' ]] || fail "$user's settings file does not start with [Quovara]"
}

# Files the window wrote under /usr: none may exist.
written_under_usr() {
  find /usr -xdev -newer "$work/stamp" \( -type f -o -type l \) -print 2>/dev/null
}

touch "$work/stamp"
beside=/usr/bin/Quovara.ini
[[ -e $beside ]] || created_settings+=("$beside")

nobody_home=$(scratch_home nobody nogroup)
run_from_menu nobody "$nobody_home"
check_settings_of nobody "$nobody_home"
say "ok: nobody's window started from the menu entry, closed, and saved to ~/.config/Quovara/Quovara.ini"

root_home=$(scratch_home root root)
run_from_menu root "$root_home"
written=$(written_under_usr)
[[ -z $written ]] || fail "the installed window wrote under /usr: $written"
check_settings_of root "$root_home"
say "ok: root's window saved to its own ~/.config/Quovara/Quovara.ini; nothing was written under /usr"

# 5. Purge: every file of the package is gone, and every folder it made.
dpkg -L quovara | sed '/^\/\.$/d' >"$work/listed"
if ! "${apt[@]}" purge quovara >"$work/purge.log" 2>&1; then
  cat "$work/purge.log"
  fail "apt-get purge quovara failed"
fi
installed=0
# A folder that stood before the install (such as /usr/bin) stays; anything
# else that dpkg listed must be gone.
left=()
while IFS= read -r path; do
  [[ -e $path || -L $path ]] || continue
  if [[ -d $path && ! -L $path ]] && ! printf '%s\n' "${new_paths[@]}" | grep -qxF "$path"; then
    continue
  fi
  left+=("$path")
done <"$work/listed"
((${#left[@]} == 0)) || fail "apt-get purge left: ${left[*]}"
[[ $(package_status) == *not-installed* ]] || fail "dpkg still knows quovara: $(package_status)"
say "ok: apt-get purge removed all $(wc -l <"$work/listed") paths that dpkg -L listed"
