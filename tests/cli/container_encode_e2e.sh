#!/bin/bash
# Plans that fit, proven by real encodes: short clips made from lavfi
# sources are planned with quovara-cli --container and encoded exactly as
# the plan prints, two-pass libx264 with FFmpeg's aac into Matroska and MP4,
# and with libmp3lame into AVI. Every file (and the set of files planned on
# one target) must be at most its target and at least 99 % of it.
#
#   container_encode_e2e.sh [EMULATOR...] <quovara-cli>
#
# Exits 77 (skipped) without ffmpeg, ffprobe, libx264 or libmp3lame. The
# encodes run as a user runs them (no thread limit); about a minute of CPU.
set -u

(($# > 0)) || { echo "usage: container_encode_e2e.sh [EMULATOR...] <quovara-cli>" >&2; exit 2; }
# The program (after an emulator's words, for a binary of another processor)
# by its absolute path: the clips are made in a scratch folder.
cli=("${@:1:$#-1}" "$(realpath "${!#}")")
for tool in ffmpeg ffprobe; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
encoders=$(ffmpeg -hide_banner -encoders 2>/dev/null)
for encoder in libx264 libmp3lame aac; do
    grep -q " $encoder " <<<"$encoders" || { echo "no $encoder: skipped"; exit 77; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
export LC_ALL=C
failures=0

# clip NAME RATE SECONDS FILE HZ...: a noisy test picture (what an encoder
# can rate-control) with one noise track per HZ, in a lightly compressed
# source, as a user's film would be.
clip() {
    local name=$1 rate=$2 seconds=$3 file=$4
    shift 4
    local inputs=(-f lavfi -i "testsrc2=size=320x180:rate=$rate,noise=alls=25:allf=t")
    local maps=(-map 0:v) i=1 hz
    for hz in "$@"; do
        inputs+=(-f lavfi -i "anoisesrc=r=$hz:a=0.1")
        maps+=(-map "$i:a")
        i=$((i + 1))
    done
    ffmpeg -nostdin -v error -y "${inputs[@]}" "${maps[@]}" -t "$seconds" \
        -c:v libx264 -preset ultrafast -crf 10 -c:a aac -b:a 256k "$file" || exit 1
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

# Matroska, 23.976 fps, one AAC track from a Matroska source.
clip film 24000/1001 20 film.mkv 48000
terms=$(plan --length-of film.mkv --target 2MB --track 125 --container mkv) || exit 1
encode film.mkv film-out.mkv matroska aac "$terms"
check "mkv 23.976 fps, aac" 2000000 film-out.mkv

# MP4, 60 fps, two AAC tracks from a Matroska source: the sound's uneven
# millisecond timestamps give MP4 a timing entry per packet.
clip sixty 60 15 sixty.mkv 48000 48000
terms=$(plan --length-of sixty.mkv --target 2.5MB --track 93.75 --track 62.5 --container mp4) || exit 1
encode sixty.mkv sixty-out.mp4 mp4 aac "$terms"
check "mp4 60 fps, two aac tracks" 2500000 sixty-out.mp4

# MP4 from an MP4 source, 29.97 fps.
clip ntsc 30000/1001 20 ntsc.mp4 48000
terms=$(plan --length-of ntsc.mp4 --target 3MB --track 125 --container mp4) || exit 1
encode ntsc.mp4 ntsc-out.mp4 mp4 aac "$terms"
check "mp4 29.97 fps from mp4" 3000000 ntsc-out.mp4

# AVI, 25 fps, MP3 at 44.1 kHz.
clip pal 25 20 pal.mkv 44100
terms=$(plan --length-of pal.mkv --target 2MB --track 125:mp3:44100 --container avi) || exit 1
encode pal.mkv pal-out.avi avi libmp3lame "$terms"
check "avi 25 fps, mp3" 2000000 pal-out.avi

# A set of two files on one target: one video bitrate for both.
clip first 25 20 first.mkv 48000
clip second 25 16 second.mkv 48000
terms=$(plan --length-of first.mkv --length-of second.mkv --target 2MB --track 125 \
    --container mkv) || exit 1
encode first.mkv first-out.mkv matroska aac "$terms"
encode second.mkv second-out.mkv matroska aac "$terms"
check "set of two mkv files" 2000000 first-out.mkv second-out.mkv

((failures == 0))
