#!/bin/bash
# Plans that fit, for long files: one-hour clips (and a ten-minute one) are
# planned with quovara-cli --container and encoded exactly as printed, the
# same way as the end-to-end encode test does with short clips; then the
# other clients (HandBrakeCLI, x264 with mkvmerge, ffmpeg's libx265,
# libvpx-vp9 with libopus and libaom-av1) on clips of 20 s to 60 s, where
# they are installed. Every file must be at most its target, and at least
# 99 % of it where the encoder keeps its rate (x264, HandBrake's x264).
#
#   bash scripts/check-encode-fit.sh <quovara-cli> [CASE...]
#
# CASE is one of the names below; all of them run when none is given. Too
# long for CI (about an hour of CPU for all); run it after changing the
# container model, the margin or an encoder's terms. Sources are made and
# removed one at a time in a scratch folder under TMPDIR (up to 6 GB for the
# 60 fps hour).
set -u

(($# > 0)) || { echo "usage: check-encode-fit.sh <quovara-cli> [CASE...]" >&2; exit 2; }
cli=("$(realpath "$1")")
shift
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../tests/cli/encode_fit_steps.sh"
for tool in ffmpeg ffprobe; do
    command -v "$tool" >/dev/null || { echo "no $tool" >&2; exit 1; }
done
enter_scratch
# A lighter source than the short clips' keeps an hour at 60 fps to a few GB.
source_crf=20

# Each case: a clip, then its plan, encode and check.
mkv_hour_23976_two_aac() {
    clip 24000/1001 3600 film.mkv 48000 48000
    fit "mkv, 1 h at 23.976 fps, two aac tracks" 250000000 matroska aac film.mkv film-out.mkv \
        --track 125 --track 93.75 --container mkv
}

mp4_hour_60_two_aac_from_mkv() {
    clip 60 3600 sixty.mkv 48000 48000
    fit "mp4, 1 h at 60 fps, two aac tracks, Matroska source" 350000000 mp4 aac sixty.mkv \
        sixty-out.mp4 --track 125 --track 93.75 --container mp4
}

mp4_hour_2997_aac_from_mp4() {
    clip 30000/1001 3600 ntsc.mp4 48000
    fit "mp4, 1 h at 29.97 fps, aac, MP4 source" 300000000 mp4 aac ntsc.mp4 ntsc-out.mp4 \
        --track 125 --container mp4
}

avi_hour_25_mp3() {
    clip 25 3600 pal.mkv 44100
    fit "avi, 1 h at 25 fps, mp3" 200000000 avi libmp3lame pal.mkv pal-out.avi \
        --track 125:mp3:44100 --container avi
}

mkv_ten_minutes_60_two_aac() {
    clip 60 600 ten.mkv 48000 48000
    fit "mkv, 10 min at 60 fps, two aac tracks" 60000000 matroska aac ten.mkv ten-out.mkv \
        --track 125 --track 62.5 --container mkv
}

# The other clients, each planned with its own --for and encoded as printed;
# a table row per file (target, file, share, and the video's, sound's and
# container's bytes against the plan) goes to stderr. An encoder that does
# not keep its rate (x265, libvpx, libaom) is held to the target only.
handbrake_mkv_and_mp4() {
    need HandBrakeCLI || return
    clip 24000/1001 60 hb.mkv 48000 48000
    fit_client handbrake "handbrake mkv, two aac" 8000000 matroska aac hb.mkv hb-out.mkv \
        --track 128 --track 95.703125 --container mkv
    fit_client handbrake "handbrake mp4, two aac" 8000000 mp4 aac hb.mkv hb-out.mp4 \
        --track 128 --track 95.703125 --container mp4
}

# HandBrake's MP4 over five minutes from a source with a chapter a minute:
# its 90 kHz video timing at 23.976 fps, sdtp and the chapter track.
handbrake_mp4_five_minutes_chapters() {
    need HandBrakeCLI || return
    clip 24000/1001 300 plain.mkv 48000
    with_chapters plain.mkv 60 hb5.mkv
    fit_client handbrake "handbrake mp4, 5 min, chapters" 30000000 mp4 aac hb5.mkv hb5-out.mp4 \
        --track 128 --container mp4
}

# with_chapters SOURCE SECONDS OUTPUT: SOURCE with a chapter every SECONDS.
with_chapters() {
    local source=$1 every=$2 output=$3 length start
    length=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$source")
    {
        echo ";FFMETADATA1"
        for ((start = 0; start < ${length%.*}; start += every)); do
            printf '[CHAPTER]\nTIMEBASE=1/1\nSTART=%d\nEND=%d\ntitle=Chapter %d\n' \
                "$start" "$((start + every))" "$((start / every + 1))"
        done
    } >chapters.txt
    ffmpeg -nostdin -v error -y -i "$source" -i chapters.txt -map 0 -map_metadata 1 -c copy \
        "$output" || exit 1
}

x264_then_mkvmerge() {
    need x264 && need mkvmerge || return
    clip 30000/1001 60 xm.mkv 48000
    fit_client x264-mkvmerge "x264 + mkvmerge, aac" 8000000 matroska aac xm.mkv xm-out.mkv \
        --track 125 --container mkv
}

libx265_mkv_and_mp4() {
    clip 25 40 hevc.mkv 48000
    floor_percent=0 fit_client libx265 "x265 mkv, aac" 5000000 matroska aac hevc.mkv hevc-out.mkv \
        --track 125 --container mkv --video-codec hevc
    floor_percent=0 fit_client libx265 "x265 mp4, aac" 5000000 mp4 aac hevc.mkv hevc-out.mp4 \
        --track 125 --container mp4 --video-codec hevc
}

libvpx_vp9_opus_webm() {
    clip 60 30 vp9.mkv 48000 48000
    floor_percent=0 fit_client libvpx-vp9 "vp9 webm, two opus" 6000000 webm libopus vp9.mkv \
        vp9-out.webm --track 128:opus --track 96:opus --container webm --video-codec vp9
}

# libaom at cpu-used 8 on a short clip: known to miss its rate; the row
# shows by how much.
libaom_av1_short() {
    clip 24 20 av1.mkv 48000
    floor_percent=0 fit_client libaom-av1 "av1 mkv, aac (cpu-used 8)" 3000000 matroska aac av1.mkv \
        av1-out.mkv --track 125 --container mkv --video-codec av1
}

need() { command -v "$1" >/dev/null || { echo "no $1: left out" >&2; return 1; }; }

all_cases=(mkv_hour_23976_two_aac mp4_hour_60_two_aac_from_mkv mp4_hour_2997_aac_from_mp4
    avi_hour_25_mp3 mkv_ten_minutes_60_two_aac handbrake_mkv_and_mp4
    handbrake_mp4_five_minutes_chapters x264_then_mkvmerge libx265_mkv_and_mp4
    libvpx_vp9_opus_webm libaom_av1_short)
(($# > 0)) && cases=("$@") || cases=("${all_cases[@]}")
for case in "${cases[@]}"; do
    [[ " ${all_cases[*]} " == *" $case "* ]] || { echo "unknown case '$case'" >&2; exit 2; }
done
for case in "${cases[@]}"; do
    echo "== $case" >&2
    "$case"
    rm -f ./*
done
((failures == 0))
