#!/usr/bin/env bash
# Runs one row of agreement.tsv: two command lines of quovara-cli that must
# print exactly the same on standard output and end with the same status.
#
#   run_cli_agreement.sh TABLE CASE_NAME PROGRAM [PROGRAM_ARGS...]
#
# A row is: name, TAB, the first arguments, TAB, the second arguments, as
# POSIX shell words (quoting only, no expansions). Both run with LANG,
# LANGUAGE and LC_* removed, so '.' is the decimal separator.
# Exit status: 0 the same, 1 different (or the first is a usage error), 2 the
# row could not be found or read.
set -uo pipefail

if (($# < 3)); then
    echo "usage: $0 TABLE CASE_NAME PROGRAM [PROGRAM_ARGS...]" >&2
    exit 2
fi
table=$1
case_name=$2
shift 2
program=("$@")
tab=$'\t'

row=
while IFS= read -r line || [[ -n $line ]]; do
    [[ $line == "$case_name$tab"* ]] && { row=$line; break; }
done <"$table"
[[ -n $row ]] || { echo "no case named '$case_name' in $table" >&2; exit 2; }
IFS=$tab read -r _ first second extra <<<"$row"
if [[ -z ${first:-} || -z ${second:-} || -n ${extra:-} ]]; then
    echo "case '$case_name' does not have two argument columns" >&2
    exit 2
fi

unset_locale=(-u LANG -u LANGUAGE)
for variable in $(compgen -e); do
    [[ $variable == LC_* ]] && unset_locale+=(-u "$variable")
done

# Prints what one command line gives: its standard output and exit status.
run() {
    local words
    eval "words=($1)" || { echo "case '$case_name': cannot read: $1" >&2; exit 2; }
    local status=0
    env "${unset_locale[@]}" "${program[@]}" "${words[@]}" </dev/null 2>/dev/null || status=$?
    echo "exit status $status"
}

a=$(run "$first")
b=$(run "$second")
# A usage error on both sides (a mistyped row) proves nothing.
if [[ $a == *"exit status 64" ]]; then
    echo "FAIL: the first command line is a usage error"
    exit 1
fi
if [[ $a != "$b" ]]; then
    echo "FAIL: the two command lines disagree"
    echo "--- $first"
    echo "$a"
    echo "--- $second"
    echo "$b"
    exit 1
fi
echo "$a"
echo "PASS"
