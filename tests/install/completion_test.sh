#!/usr/bin/env bash
# The shell completions of quovara-cli against its own --help, so that the
# two cannot drift apart:
#   1. bash, run for real: completing "--" offers exactly the options that
#      --help lists; after an option that --help shows with a list of words
#      (--unit megabyte|kilobyte|byte) exactly those words; after one with a
#      placeholder (--sound TEXT) no option and no command; after any other
#      option the commands again; and at the start exactly the commands of
#      the help's COMMAND lines.
#   2. zsh, read as text: one entry per option of --help, the same word lists,
#      and the same commands; and the file parses (zsh -n).
#
#   completion_test.sh <quovara-cli> <bash completion> <zsh completion>
# Exits 77 (skipped) when bash-completion is not installed.
set -euo pipefail

cli=${1:?usage: completion_test.sh <quovara-cli> <bash completion> <zsh completion>}
bash_completion=${2:?}
zsh_completion=${3:?}
framework=/usr/share/bash-completion/bash_completion
if [[ ! -r $framework ]]; then
  echo "SKIP: bash-completion is not installed (scripts/install-deps.sh --test installs it)"
  exit 77
fi

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

help=$("$cli" --help)

# --- What --help says -------------------------------------------------------

# The synopsis, the help's first paragraph, names every option once with its
# value; the rest of the help also quotes other programs' options (the
# encoders' --bitrate, say), which are no options of quovara-cli.
synopsis=$(sed '/^$/q' <<<"$help")
help_options=$(grep -oE -- '--[a-z][a-z0-9-]*' <<<"$synopsis" | sort -u)

# The words after an option, as --help writes them: "megabyte|kilobyte|byte"
# for a list, "TEXT" (any upper-case placeholder) for a free value.
help_argument_of() {
  grep -oE -- "$1[ =]([A-Z][A-Z0-9_]*|[a-z0-9]+(\|[a-z0-9]+)+)([^a-zA-Z0-9_-]|$)" <<<"$synopsis" |
    sed -E "s/^$1[ =]//; s/[^a-zA-Z0-9_|]+\$//" | sort -u || true
}

# The commands: the words between '|' on the line that starts with
# "COMMAND:" and on the indented lines that follow it, without the remarks
# in brackets.
help_commands=$(awk '/^COMMAND:/ { on = 1; sub(/^COMMAND:/, ""); print; next }
                     on && /^[ \t]/ { print; next }
                     { on = 0 }' <<<"$help" |
  sed -E 's/\([^)]*\)//g' | tr '|' '\n' | tr -s ' \t' '\n' | grep -E '^[a-z][a-z0-9-]*$' | sort -u || true)
[[ -n $help_commands ]] || fail "found no COMMAND line in quovara-cli --help"

# --- bash ------------------------------------------------------------------

# The words that bash's completion offers for a command line that ends where
# the cursor is, split into words as readline splits them ("=" is a word of
# its own).
bash_offers() {
  bash -c '
    source "$1"
    source "$2"
    line="quovara-cli $3"
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMP_WORDS=()
    for word in $line; do
      if [[ $word == *=* ]]; then
        COMP_WORDS+=("${word%%=*}" "=")
        [[ -n ${word#*=} ]] && COMP_WORDS+=("${word#*=}")
      else
        COMP_WORDS+=("$word")
      fi
    done
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    registered=$(complete -p quovara-cli) || exit 3
    function=${registered#*-F }
    function=${function%% *}
    "$function" quovara-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}"
  ' bash "$framework" "$bash_completion" "$1" | sed '/^$/d' | sort -u
}

compare_lists() {  # what, expected (from --help), offered, where to fix it
  local missing extra
  missing=$(comm -23 <(printf '%s\n' "$2" | sed '/^$/d') <(printf '%s\n' "$3" | sed '/^$/d'))
  extra=$(comm -13 <(printf '%s\n' "$2" | sed '/^$/d') <(printf '%s\n' "$3" | sed '/^$/d'))
  [[ -z $missing ]] || fail "$1: quovara-cli --help has $(echo $missing), which $4 does not offer"
  [[ -z $extra ]] || fail "$1: $4 offers $(echo $extra), which quovara-cli --help does not list"
}

where_bash="the bash completion ($bash_completion)"
compare_lists "options after \"--\"" "$help_options" "$(bash_offers '--')" "$where_bash"
compare_lists "commands at the start" "$help_commands" "$(bash_offers '')" "$where_bash"

for option in $help_options; do
  argument=$(help_argument_of "$option")
  offered=$(bash_offers "$option ")
  if [[ $argument == *'|'* ]]; then
    compare_lists "the values of $option" "$(tr '|' '\n' <<<"$argument" | sort -u)" \
      "$offered" "$where_bash"
  elif [[ -n $argument ]]; then
    # A free value: offering options or commands there would be wrong.
    stray=$(comm -12 <(printf '%s\n' "$offered") <(printf '%s\n' "$help_options" "$help_commands" | sort -u))
    [[ -z $stray ]] || fail "$option takes a value ($argument), but $where_bash offers $(echo $stray) after it"
  else
    [[ $option == --help || $option == --version ]] && continue
    compare_lists "the commands after $option, which takes no value" "$help_commands" \
      "$offered" "$where_bash"
  fi
done

# --- zsh -------------------------------------------------------------------

where_zsh="the zsh completion ($zsh_completion)"
# One entry a line: an optional exclusion list in brackets and an optional
# '*' (the option may be repeated), then the option.
zsh_options=$(grep -oE -- "^[[:space:]]*'(\([^)]*\))?\*?--[a-z][a-z0-9-]*" "$zsh_completion" |
  grep -oE -- '--[a-z][a-z0-9-]*$' | sort -u)
compare_lists "options" "$help_options" "$zsh_options" "$where_zsh"
zsh_commands=$(grep -oE "^[[:space:]]*'[a-z][a-z0-9-]*:" "$zsh_completion" | tr -d " \t':" | sort -u)
compare_lists "commands" "$help_commands" "$zsh_commands" "$where_zsh"
for option in $help_options; do
  argument=$(help_argument_of "$option")
  [[ $argument == *'|'* ]] || continue
  entry=$(grep -E -- "^[[:space:]]*'(\([^)]*\))?\*?$option[=\[]" "$zsh_completion" || true)
  words=$(grep -oE ':\([^)]*\)' <<<"$entry" | tr -d ':()' | tr ' ' '\n' | sort -u)
  compare_lists "the values of $option" "$(tr '|' '\n' <<<"$argument" | sort -u)" "$words" "$where_zsh"
done
if command -v zsh >/dev/null; then
  zsh -n "$zsh_completion" || fail "$where_zsh does not parse"
else
  echo "note: zsh is not installed; the zsh completion was only read as text"
fi

if ((failures > 0)); then
  echo "$failures check(s) failed: update the completions in cli/completion/ to match quovara-cli --help"
  exit 1
fi
echo "ok: bash and zsh complete the $(wc -w <<<"$help_options") options and $(wc -w <<<"$help_commands") commands of quovara-cli --help"
