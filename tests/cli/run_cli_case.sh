#!/usr/bin/env bash
# Runs one row of cases.tsv against quovara-cli and compares what it prints
# and its exit status with the row.
#
#   run_cli_case.sh CASES_FILE CASE_NAME PROGRAM [PROGRAM_ARGS...]
#
# PROGRAM [PROGRAM_ARGS...] is how to start quovara-cli, e.g. just its path, or
# an emulator followed by the path for a binary of another processor.
# Exit status: 0 passed, 1 failed, 77 skipped (a locale the case needs is
# missing), 2 the row could not be found or read.
#
# Locales: the case runs with LANG, LANGUAGE and every LC_* variable removed
# from the environment, so that '.' is the decimal separator unless the row
# sets a locale. A locale the row names but the system lacks is skipped, or,
# when QUOVARA_LOCALE_CACHE names a writable folder and localedef can build the
# locale from the system's locale sources, built there once and used through
# LOCPATH.
#
# Windows builds under Wine (QUOVARA_CLI_UNDER_WINE=1): the program takes its
# separator from the Region settings, never from the environment. A row that
# sets a locale runs with the decimal symbol of the Wine prefix's Region
# settings set to that locale's decimal point (and back to '.' afterwards), so
# the same rows hold for both builds. Such rows change the prefix's settings
# for every Wine process: run them one at a time.
set -uo pipefail

if (($# < 3)); then
    echo "usage: $0 CASES_FILE CASE_NAME PROGRAM [PROGRAM_ARGS...]" >&2
    exit 2
fi
cases_file=$1
case_name=$2
shift 2
program=("$@")

tab=$'\t'

find_row() {
    local line
    while IFS= read -r line || [[ -n $line ]]; do
        [[ $line == "$case_name$tab"* ]] && { printf '%s' "$line"; return 0; }
    done <"$cases_file"
    return 1
}

# Splits the row at tabs; consecutive tabs give empty columns.
split_row() {
    local rest=$1
    columns=()
    while [[ $rest == *"$tab"* ]]; do
        columns+=("${rest%%"$tab"*}")
        rest=${rest#*"$tab"}
    done
    columns+=("$rest")
}

locale_key() { tr 'A-Z' 'a-z' <<<"$1" | tr -d '-'; }

# Compares names the way glibc does: "de_DE.UTF-8" is installed as "de_DE.utf8".
locale_installed() {
    [[ $1 == C || $1 == POSIX ]] && return 0
    locale -a 2>/dev/null | tr 'A-Z' 'a-z' | tr -d '-' | grep -xF "$(locale_key "$1")" >/dev/null
}

# Builds a missing locale such as de_DE.UTF-8 into QUOVARA_LOCALE_CACHE. Cases
# may run in parallel: each builds into a private folder and moves it into
# place; whoever comes second keeps the first one's.
build_locale() {
    local name=$1 cache=${QUOVARA_LOCALE_CACHE:-}
    [[ -n $cache ]] && command -v localedef >/dev/null || return 1
    [[ $name == *.* ]] || return 1
    mkdir -p "$cache" || return 1
    if [[ ! -d $cache/$name ]]; then
        local work
        work=$(mktemp -d "$cache/.build.XXXXXX") || return 1
        if localedef -i "${name%%.*}" -f "${name#*.}" "$work/$name" >/dev/null 2>&1; then
            mv -T "$work/$name" "$cache/$name" 2>/dev/null
        fi
        rm -rf "$work"
    fi
    [[ -d $cache/$name ]] && locpath=$cache
}

row=$(find_row) || { echo "no case named '$case_name' in $cases_file" >&2; exit 2; }
split_row "$row"
if ((${#columns[@]} < 4 || ${#columns[@]} > 5)); then
    echo "case '$case_name' has ${#columns[@]} columns, not 4 or 5" >&2
    exit 2
fi
arguments_text=${columns[1]}
expected_stdout=${columns[2]}
expected_status=${columns[3]}
expected_stderr=${columns[4]:-}

# The arguments column is a shell word list; the rows come from the repository
# and use no expansions, so eval only removes the quoting.
if ! eval "words=($arguments_text)"; then
    echo "case '$case_name': cannot read its arguments: $arguments_text" >&2
    exit 2
fi

# Leading NAME=value words set the environment, as in a shell.
environment=()
locpath=""
while ((${#words[@]} > 0)) && [[ ${words[0]} =~ ^[A-Za-z_][A-Za-z0-9_]*= ]]; do
    environment+=("${words[0]}")
    name=${words[0]%%=*}
    value=${words[0]#*=}
    if [[ $name == LC_* || $name == LANG ]] && ! locale_installed "$value"; then
        if ! build_locale "$value"; then
            echo "SKIP: locale '$value' is not installed"
            exit 77
        fi
    fi
    words=("${words[@]:1}")
done
[[ -n $locpath ]] && environment+=("LOCPATH=$locpath")

unset_locale=(-u LANG -u LANGUAGE)
for variable in $(compgen -e); do
    [[ $variable == LC_* ]] && unset_locale+=(-u "$variable")
done

work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT

region_decimal() {
    wine reg add 'HKCU\Control Panel\International' /v sDecimal /d "$1" /f >/dev/null 2>&1
}
if [[ ${QUOVARA_CLI_UNDER_WINE:-} == 1 ]]; then
    # A Windows command line is Unicode: bytes that are no UTF-8 cannot reach
    # the program there.
    if ! printf '%s' "${words[@]}" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1; then
        echo "SKIP: arguments that are no UTF-8 do not exist on Windows"
        exit 77
    fi
    locale_words=()
    other_words=()
    for word in "${environment[@]}"; do
        if [[ $word == LC_* || $word == LANG=* || $word == LOCPATH=* ]]; then
            locale_words+=("$word")
        else
            other_words+=("$word")
        fi
    done
    # Wine passes the command line on to the program in UTF-16, read from the
    # Unix arguments in the Unix locale's character set.
    environment=("${other_words[@]}" LC_ALL=C.UTF-8)
    if ((${#locale_words[@]})); then
        point=$(env "${unset_locale[@]}" "${locale_words[@]}" locale decimal_point 2>/dev/null)
        if [[ -z $point ]]; then
            echo "SKIP: no decimal point for ${locale_words[*]}"
            exit 77
        fi
        trap 'region_decimal .; rm -rf "$work"' EXIT
        region_decimal "$point" || { echo "cannot set the Region settings' decimal symbol" >&2; exit 2; }
    fi
fi

env "${unset_locale[@]}" "${environment[@]}" "${program[@]}" "${words[@]}" \
    >"$work/stdout" 2>"$work/stderr" </dev/null
status=$?

failed=0
complain() {
    echo "FAIL: $*"
    failed=1
}

if [[ $expected_stdout == "~"* ]]; then
    printf '%b' "${expected_stdout:1}" >"$work/wanted"
    [[ $(<"$work/stdout") == *"$(<"$work/wanted")"* ]] || complain "stdout lacks the expected text"
else
    printf '%b' "$expected_stdout" >"$work/wanted"
    cmp -s "$work/wanted" "$work/stdout" || complain "stdout differs"
fi
[[ $status == "$expected_status" ]] || complain "exit status $status, expected $expected_status"
if [[ -n $expected_stderr && $(<"$work/stderr") != *"$expected_stderr"* ]]; then
    complain "stderr lacks: $expected_stderr"
fi

if ((failed)); then
    echo "--- arguments: ${words[*]@Q}"
    echo "--- expected stdout:"
    cat "$work/wanted"
    echo "--- actual stdout:"
    cat "$work/stdout"
    echo "--- actual stderr:"
    cat "$work/stderr"
    exit 1
fi
echo "PASS"
