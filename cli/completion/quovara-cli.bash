# bash completion for quovara-cli                          -*- shell-script -*-

_comp_quovara_cli() {
    local cur prev words cword split
    _init_completion -s || return

    # Every option of quovara-cli --help, with what follows it: "-" nothing,
    # TEXT a free text, FILE a file name, SIZE a size (the media names are
    # offered), else the words it takes.
    local -A takes=(
        [--hours]=TEXT [--minutes]=TEXT [--seconds]=TEXT
        [--space]=TEXT [--sound]=TEXT [--video]=TEXT [--add-value]=TEXT
        [--unit]='megabyte kilobyte byte'
        [--add]=- [--no-round]=- [--all]=-
        [--target]=SIZE [--reserve]=SIZE [--track]=TEXT [--length-of]=FILE
        [--for]='ffmpeg x264 handbrake'
        [--width]=TEXT [--height]=TEXT [--fps]=TEXT [--json]=-
        [--container]='mkv webm mp4 avi' [--margin]=TEXT [--no-b-frames]=-
        [--video-codec]='h264 hevc vp9 av1'
        [--help]=- [--version]=-
    )
    local commands='find-length find-space find-sound find-video
        megabyte kilobyte byte round-all clear-all'

    if [[ ${takes[$prev]:--} != - ]]; then
        case ${takes[$prev]} in
            TEXT) ;;
            FILE) _filedir ;;
            SIZE) mapfile -t COMPREPLY < <(compgen -W 'cd74 cd80 dvd5 dvd9 bd25 bd50' -- "$cur") ;;
            *) mapfile -t COMPREPLY < <(compgen -W "${takes[$prev]}" -- "$cur") ;;
        esac
        return
    fi
    $split && return

    # Walk the words before this one as quovara-cli reads them: an option's
    # value, "--" (after which only the command may follow), or the command.
    local i word value_next='' after_separator='' have_command=''
    for ((i = 1; i < cword; i++)); do
        word=${words[i]}
        if [[ -n $value_next ]]; then
            value_next=''
        elif [[ -z $after_separator && $word == -- ]]; then
            after_separator=1
        elif [[ -z $after_separator && $word == -* ]]; then
            [[ $word != *=* && ${takes[$word]:--} != - ]] && value_next=1
        else
            have_command=1
        fi
    done

    if [[ -z $after_separator && $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "${!takes[*]}" -- "$cur")
    elif [[ -z $have_command ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
    fi
} &&
    complete -F _comp_quovara_cli quovara-cli

# ex: filetype=sh
