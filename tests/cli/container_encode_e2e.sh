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
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/encode_fit_steps.sh"
start_encode_test "$@"
for encoder in libx264 libmp3lame aac; do
    ffmpeg_has "$encoder" || { echo "no $encoder: skipped"; exit 77; }
done

enter_scratch

# Matroska, 23.976 fps, one AAC track from a Matroska source.
clip 24000/1001 20 film.mkv 48000
fit "mkv 23.976 fps, aac" 2000000 matroska aac film.mkv film-out.mkv --track 125 --container mkv

# MP4, 60 fps, two AAC tracks from a Matroska source: the sound's uneven
# millisecond timestamps give MP4 a timing entry per packet.
clip 60 15 sixty.mkv 48000 48000
fit "mp4 60 fps, two aac tracks" 2500000 mp4 aac sixty.mkv sixty-out.mp4 \
    --track 93.75 --track 62.5 --container mp4

# MP4 from an MP4 source, 29.97 fps.
clip 30000/1001 20 ntsc.mp4 48000
fit "mp4 29.97 fps from mp4" 3000000 mp4 aac ntsc.mp4 ntsc-out.mp4 --track 125 --container mp4

# AVI, 25 fps, MP3 at 44.1 kHz.
clip 25 20 pal.mkv 44100
fit "avi 25 fps, mp3" 2000000 avi libmp3lame pal.mkv pal-out.avi --track 125:mp3:44100 --container avi

# A set of two files on one target: one video bitrate for both.
clip 25 20 first.mkv 48000
clip 25 16 second.mkv 48000
terms=$(plan --length-of first.mkv --length-of second.mkv --target 2MB --track 125 \
    --container mkv) || exit 1
encode first.mkv first-out.mkv matroska aac "$terms"
encode second.mkv second-out.mkv matroska aac "$terms"
check "set of two mkv files" 2000000 first-out.mkv second-out.mkv

((failures == 0))
