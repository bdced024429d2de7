#!/bin/bash
# Plans for the other clients, proven by short real encodes where the plan's
# output decides what the client writes: HandBrake's sound (the bitrates it
# keeps), Opus's rate (-vbr constrained) and HEVC's track header (x265's
# private data, HandBrake's MP4 layout). Each file must be at most its
# target; HandBrake's and Opus's sound must come within 1.5 % of the plan,
# x265's and HandBrake's MP4 container bytes within the plan's.
#
#   client_encode_e2e.sh [EMULATOR...] <quovara-cli>
#
# A client that is not installed is left out; exits 77 (skipped) when none
# is. About a minute of CPU.
set -u

(($# > 0)) || { echo "usage: client_encode_e2e.sh [EMULATOR...] <quovara-cli>" >&2; exit 2; }
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/encode_fit_steps.sh"
start_encode_test "$@"
ffmpeg_has libx264 && ffmpeg_has aac || { echo "no libx264 or aac for the sources: skipped"; exit 77; }

enter_scratch
ran=0

# HandBrake: 131 and 98 kbit/s are not among its bitrates; the plan uses the
# 128 and 96 it keeps. A 10 s clip leaves x264's rate control less room than
# a film, hence 98 % here.
if command -v HandBrakeCLI >/dev/null; then
    clip 25 10 hb.mkv 48000 48000
    floor_percent=98 fit_client handbrake "handbrake mkv, two aac" 1500000 matroska aac hb.mkv \
        hb-out.mkv --track 128 --track 95.703125 --container mkv
    check_part "handbrake mkv, two aac" hb-out.mkv "$last_plan" sound 1.5
    # Its MP4 at 23.976 fps, whose frames last 3753.75 ticks of HandBrake's
    # 90 kHz clock: a timing entry every other frame, and sdtp.
    clip 24000/1001 10 hbf.mkv 48000 48000
    floor_percent=98 fit_client handbrake "handbrake mp4, two aac" 1500000 mp4 aac hbf.mkv \
        hbf-out.mp4 --track 128 --track 95.703125 --container mp4
    check_part "handbrake mp4, two aac" hbf-out.mp4 "$last_plan" container 0
    ran=$((ran + 1))
else
    echo "no HandBrakeCLI: left out"
fi

# VP9 with Opus in WebM: Opus holds its rate only with -vbr constrained.
if ffmpeg_has libvpx-vp9 && ffmpeg_has libopus; then
    clip 30 10 op.mkv 48000
    floor_percent=0 fit_client libvpx-vp9 "vp9 webm, opus" 1200000 webm libopus op.mkv \
        op-out.webm --track 125:opus --container webm --video-codec vp9
    check_part "vp9 webm, opus" op-out.webm "$last_plan" sound 1.5
    ran=$((ran + 1))
else
    echo "no libvpx-vp9 or libopus: left out"
fi

# HEVC in Matroska: x265's 2.4 KB of private data in the track header.
if ffmpeg_has libx265; then
    clip 25 8 hevc.mkv 48000
    floor_percent=0 fit_client libx265 "x265 mkv" 1000000 matroska aac hevc.mkv hevc-out.mkv \
        --track 125 --container mkv --video-codec hevc
    check_part "x265 mkv" hevc-out.mkv "$last_plan" container 0
    ran=$((ran + 1))
else
    echo "no libx265: left out"
fi

((ran > 0)) || { echo "no client installed: skipped"; exit 77; }
((failures == 0))
