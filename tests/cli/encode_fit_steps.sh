# The steps of a plan that is encoded, shared by the end-to-end encode tests
# and scripts/check-encode-fit.sh: make a clip, plan it with quovara-cli,
# encode it as printed, and check the file against its target. Sourced by a
# script that sets cli (the program's command as an array by absolute path;
# start_encode_test does for a test) and then calls enter_scratch.

# start_encode_test ARGS...: for an end-to-end encode test, whose arguments
# are [EMULATOR...] <quovara-cli>: cli as the program's command (after an
# emulator's words, for a binary of another processor) by its absolute path,
# since the clips are made in a scratch folder; exits 77 (skipped) without
# ffmpeg or ffprobe.
start_encode_test() {
    cli=("${@:1:$#-1}" "$(realpath "${!#}")")
    local tool
    for tool in ffmpeg ffprobe; do
        command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
    done
}

# ffmpeg_has ENCODER: whether this ffmpeg has the encoder.
ffmpeg_has() {
    [[ -n ${ffmpeg_encoders:-} ]] || ffmpeg_encoders=$(ffmpeg -hide_banner -encoders 2>/dev/null)
    grep -q " $1 " <<<"$ffmpeg_encoders"
}

# enter_scratch: a scratch folder, removed at the end, as the working folder;
# numbers with '.'; no file has missed its target yet.
enter_scratch() {
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    cd "$scratch" || exit 1
    export LC_ALL=C
    failures=0
}

# clip RATE SECONDS FILE HZ...: a noisy test picture (what an encoder
# can rate-control) with one noise track per HZ, in a lightly compressed
# source, as a user's film would be (x264 at CRF source_crf, 10 unless set).
clip() {
    local rate=$1 seconds=$2 file=$3
    shift 3
    local inputs=(-f lavfi -i "testsrc2=size=320x180:rate=$rate,noise=alls=25:allf=t")
    local maps=(-map 0:v) i=1 hz
    for hz in "$@"; do
        inputs+=(-f lavfi -i "anoisesrc=r=$hz:a=0.1")
        maps+=(-map "$i:a")
        i=$((i + 1))
    done
    ffmpeg -nostdin -v error -y "${inputs[@]}" "${maps[@]}" -t "$seconds" \
        -c:v libx264 -preset ultrafast -crf "${source_crf:-10}" -c:a aac -b:a 256k "$file" || exit 1
}

# video_pass PASS LOG: ffmpeg's options for one pass of the video encoder
# (video_encoder, libx264 unless set): libx265 takes its passes in its own
# parameters, libaom runs at cpu-used 8 as a user in a hurry does.
video_pass() {
    local pass=$1 log=$2
    case ${video_encoder:-libx264} in
        libx265) echo "-c:v libx265 -x265-params log-level=error:pass=$pass:stats=$log" ;;
        libaom-av1) echo "-c:v libaom-av1 -cpu-used 8 -pass $pass -passlogfile $log" ;;
        *) echo "-c:v ${video_encoder:-libx264} -pass $pass -passlogfile $log" ;;
    esac
}

# encode SOURCE OUTPUT FORMAT SOUND_CODEC FFMPEG_TERMS: two passes, the terms
# as --for ffmpeg printed them; every sound track of the source in the codec.
encode() {
    local source=$1 output=$2 format=$3 codec=$4 terms=$5
    local -a options first second
    read -r -a options <<<"$terms"
    read -r -a first <<<"$(video_pass 1 "$output.log")"
    read -r -a second <<<"$(video_pass 2 "$output.log")"
    local tracks maps=()
    tracks=$(ffprobe -v error -select_streams a -show_entries stream=index -of csv=p=0 "$source" | wc -l)
    for ((i = 0; i < tracks; i++)); do maps+=(-map "0:a:$i"); done
    ffmpeg -nostdin -v error -y -i "$source" -map 0:v:0 "${first[@]}" "${options[@]}" \
        -an -f "$format" /dev/null || exit 1
    ffmpeg -nostdin -v error -y -i "$source" -map 0:v:0 "${maps[@]}" "${second[@]}" \
        "${options[@]}" -c:a "$codec" "$output" || exit 1
}

# check NAME TARGET_BYTES FILE...: the files together against the target:
# at most the target, and at least floor_percent of it (99 unless set; 0
# for an encoder that does not keep its rate).
check() {
    local name=$1 target=$2 size=0 file floor=${floor_percent:-99}
    shift 2
    for file in "$@"; do size=$((size + $(stat -c %s "$file"))); done
    local share
    share=$(awk -v s="$size" -v t="$target" 'BEGIN { printf "%.3f", s * 100 / t }')
    if ((size > target)); then
        echo "FAIL $name: $size bytes, over the target of $target ($share %)"
        failures=$((failures + 1))
    elif ((size * 100 < target * floor)); then
        echo "FAIL $name: $size bytes, under $floor % of the target of $target ($share %)"
        failures=$((failures + 1))
    else
        echo "ok   $name: $size of $target bytes ($share %)"
    fi
}

# plan ARGS...: the --for ffmpeg line of a plan, after its working is shown.
plan() {
    local output
    output=$("${cli[@]}" "$@" --for ffmpeg find-video) || { echo "FAIL plan: $*" >&2; exit 1; }
    printf '%s\n' "$output" | sed 's/^/     /' >&2
    sed -n 2p <<<"$output"
}

# fit NAME TARGET_BYTES FORMAT SOUND_CODEC SOURCE OUTPUT PLAN_ARGS...: plan
# SOURCE onto the target, encode it as printed and check the file.
fit() {
    local name=$1 target=$2 format=$3 codec=$4 source=$5 output=$6 terms
    shift 6
    terms=$(plan --length-of "$source" --target "${target}B" "$@") || exit 1
    encode "$source" "$output" "$format" "$codec" "$terms"
    check "$name" "$target" "$output"
}

# --- Other clients: the plan's terms for them, their encodes, a table -------

# plan_for ENCODER ARGS...: the plan as --all prints it (Key=value lines).
plan_for() {
    local encoder=$1
    shift
    "${cli[@]}" "$@" --for "$encoder" --all find-video || { echo "FAIL plan: $*" >&2; exit 1; }
}

# key NAME PLAN: a value of the plan's Key=value lines.
key() { sed -n "s/^$1=//p" <<<"$2"; }

# encode_handbrake SOURCE OUTPUT TERMS: HandBrakeCLI as the plan printed it.
encode_handbrake() {
    local source=$1 output=$2
    local -a options
    read -r -a options <<<"$3"
    HandBrakeCLI -i "$source" -o "$output" "${options[@]}" >"$output.log" 2>&1 || {
        tail -5 "$output.log" >&2
        exit 1
    }
}

# encode_x264_mkvmerge SOURCE OUTPUT X264_TERMS SOUND_BITS: the picture by
# the x264 program in two passes, the sound apart by ffmpeg's aac at the
# plan's bits per second, the two muxed by mkvmerge.
encode_x264_mkvmerge() {
    local source=$1 output=$2 sound=$4 pass
    local -a options
    read -r -a options <<<"$3"
    for pass in 1 2; do
        ffmpeg -nostdin -v error -i "$source" -map 0:v:0 -f yuv4mpegpipe -strict -1 - |
            x264 --quiet --no-progress --demuxer y4m "${options[@]}" --pass "$pass" --stats "$output.stats" \
                -o "$output.264" - || exit 1
    done
    ffmpeg -nostdin -v error -y -i "$source" -map 0:a:0 -c:a aac -b:a "$sound" "$output.m4a" ||
        exit 1
    mkvmerge -q -o "$output" "$output.264" "$output.m4a" || exit 1
}

# parts FILE: the payload bytes of the file's video and sound streams.
parts() {
    ffprobe -v error -show_entries packet=stream_index,size -of csv=p=0 "$1" |
        awk -F, -v file="$1" '
            { bytes[$1] += $2 }
            END { for (s in bytes) total += bytes[s]; printf "%d %d", bytes[0], total - bytes[0] }'
}

# table_row NAME TARGET FILE SECONDS PLAN: the file against its target and
# each part against the plan: video and sound from the plan's Kbit/s over
# the length, the container's bytes from its working.
table_row() {
    local name=$1 target=$2 file=$3 seconds=$4 plan=$5 size video sound
    size=$(stat -c %s "$file")
    read -r video sound <<<"$(parts "$file")"
    awk -v n="$name" -v t="$target" -v f="$size" -v v="$video" -v a="$sound" -v s="$seconds" \
        -v pv="$(key Video "$plan")" -v pa="$(key Sound "$plan")" \
        -v pc="$(key ContainerBytes "$plan")" 'BEGIN {
            printf "%-34s %10d %10d %7.3f %%  video %9d/%9d  sound %8d/%8d  container %6d/%6d\n",
                n, t, f, f * 100 / t, v, pv * 128 * s, a, pa * 128 * s, f - v - a, pc }' >&2
}

# fit_client CLIENT NAME TARGET_BYTES FORMAT SOUND_CODEC SOURCE OUTPUT
# PLAN_ARGS...: plan SOURCE for the client, encode it as printed, check the
# file and print its row of the table. CLIENT is handbrake, x264-mkvmerge,
# or the video encoder that ffmpeg runs (libx264, libx265, libvpx-vp9,
# libaom-av1); FORMAT and SOUND_CODEC are ffmpeg's.
fit_client() {
    local client=$1 name=$2 target=$3 format=$4 codec=$5 source=$6 output=$7 plan seconds
    shift 7
    local -a args=(--length-of "$source" --target "${target}B" "$@")
    seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$source")
    case $client in
        handbrake)
            plan=$(plan_for handbrake "${args[@]}") || exit 1
            encode_handbrake "$source" "$output" "$(key Encoder "$plan")"
            ;;
        x264-mkvmerge)
            plan=$(plan_for x264 "${args[@]}") || exit 1
            local sound
            sound=$(plan_for ffmpeg "${args[@]}" | sed -n 's/^Encoder=.*-b:a \([0-9]*\).*/\1/p')
            encode_x264_mkvmerge "$source" "$output" "$(key Encoder "$plan")" "$sound"
            ;;
        *)
            plan=$(plan_for ffmpeg "${args[@]}") || exit 1
            video_encoder=$client encode "$source" "$output" "$format" "$codec" \
                "$(key Encoder "$plan")"
            ;;
    esac
    printf '%s\n' "$plan" | sed -n 's/^\(Encoder\|ContainerBytes\|Video\|Sound\)=/     &/p' >&2
    check "$name" "$target" "$output"
    table_row "$name" "$target" "$output" "$seconds" "$plan"
    last_plan=$plan
}

# check_part NAME FILE PLAN PART PERCENT: one part of the file against what
# the plan gave it. sound: its bytes within PERCENT of the plan's rate over
# the length (an encoder that keeps the bitrate it was given); container:
# at most the plan's container bytes.
check_part() {
    local name=$1 file=$2 plan=$3 part=$4 percent=$5 video sound seconds
    read -r video sound <<<"$(parts "$file")"
    seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$file")
    local size=$(($(stat -c %s "$file") - video - sound))
    local verdict
    verdict=$(awk -v part="$part" -v a="$sound" -v pa="$(key Sound "$plan")" -v s="$seconds" \
        -v c="$size" -v pc="$(key ContainerBytes "$plan")" -v p="$percent" 'BEGIN {
            if (part == "sound") {
                planned = pa * 128 * s; off = (a - planned) * 100 / planned
                printf "%s %d bytes against %d planned (%+.2f %%)", \
                    (off <= p && off >= -p) ? "ok" : "FAIL", a, planned, off
            } else {
                printf "%s %d bytes against %d planned", (c <= pc) ? "ok" : "FAIL", c, pc
            }
        }')
    echo "${verdict%% *}$([[ $verdict == ok* ]] && echo "  " || echo "") $name, $part: ${verdict#* }"
    [[ $verdict == ok* ]] || failures=$((failures + 1))
}
