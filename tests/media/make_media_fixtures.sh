#!/usr/bin/env bash
# Makes the media files that the tests of --length-of and of dropping a file
# on the window read, with Debian's ffmpeg command:
#
#   make_media_fixtures.sh FOLDER
#
#   film.mkv, film.mp4  16x16 video of exactly 3725.5 s (1:02:05.5): a frame
#                       at each whole second 0 ... 3725, in a time base of
#                       half a second, each frame lasting one tick (0.5 s)
#   sound.flac          silence of exactly 90.25 s (722000 samples at 8 kHz)
#   picture.png         one still picture: media, but no duration
#   text.mkv            a text file with a film's name
#   fifo                a named pipe with no writer: opening it would wait
#   folder/             a folder
set -euo pipefail

folder=${1:?usage: make_media_fixtures.sh FOLDER}
command -v ffmpeg >/dev/null || { echo "ffmpeg is missing (scripts/install-deps.sh --test)" >&2; exit 1; }
mkdir -p "$folder"
cd "$folder"
rm -rf film.mkv film.mp4 sound.flac picture.png text.mkv fifo folder

ffmpeg=(ffmpeg -nostdin -hide_banner -loglevel error -y)
# Two frames a second, every other one kept: whole seconds, half-second ticks.
video_source=(-f lavfi -i "color=c=black:s=16x16:r=2:d=3726")
keep_whole_seconds=(-vf "select=not(mod(n\,2))" -fps_mode passthrough -r 2 -c:v mpeg4)
"${ffmpeg[@]}" "${video_source[@]}" "${keep_whole_seconds[@]}" film.mkv
"${ffmpeg[@]}" "${video_source[@]}" "${keep_whole_seconds[@]}" -video_track_timescale 2 film.mp4
"${ffmpeg[@]}" -f lavfi -i "anullsrc=r=8000:cl=mono" -t 90.25 -c:a flac sound.flac
"${ffmpeg[@]}" -f lavfi -i "color=c=red:s=16x16" -frames:v 1 picture.png
printf 'Not a film at all, only text with a film name.\n' >text.mkv
mkfifo fifo
mkdir folder
