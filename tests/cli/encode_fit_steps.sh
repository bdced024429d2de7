# The steps of a plan that is encoded, shared by the end-to-end encode test
# and scripts/check-encode-fit.sh: make a clip, plan it with quovara-cli,
# encode it as printed, and check the file against its target. Sourced by a
# script that sets cli (the program's command as an array by absolute path)
# and then calls enter_scratch.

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

# encode SOURCE OUTPUT FORMAT SOUND_CODEC FFMPEG_TERMS: two passes, the terms
# as --for ffmpeg printed them; every sound track of the source in the codec.
encode() {
    local source=$1 output=$2 format=$3 codec=$4 terms=$5
    local -a options
    read -r -a options <<<"$terms"
    local tracks maps=()
    tracks=$(ffprobe -v error -select_streams a -show_entries stream=index -of csv=p=0 "$source" | wc -l)
    for ((i = 0; i < tracks; i++)); do maps+=(-map "0:a:$i"); done
    ffmpeg -nostdin -v error -y -i "$source" -map 0:v:0 -c:v libx264 "${options[@]}" \
        -pass 1 -passlogfile "$output.log" -an -f "$format" /dev/null || exit 1
    ffmpeg -nostdin -v error -y -i "$source" -map 0:v:0 "${maps[@]}" -c:v libx264 \
        "${options[@]}" -pass 2 -passlogfile "$output.log" -c:a "$codec" "$output" || exit 1
}

# check NAME TARGET_BYTES FILE...: the files together against the target.
check() {
    local name=$1 target=$2 size=0 file
    shift 2
    for file in "$@"; do size=$((size + $(stat -c %s "$file"))); done
    local share
    share=$(awk -v s="$size" -v t="$target" 'BEGIN { printf "%.3f", s * 100 / t }')
    if ((size > target)); then
        echo "FAIL $name: $size bytes, over the target of $target ($share %)"
        failures=$((failures + 1))
    elif ((size * 100 < target * 99)); then
        echo "FAIL $name: $size bytes, under 99 % of the target of $target ($share %)"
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
