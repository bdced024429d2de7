/*
 * Builds the texts for the full help, the short usage reminder and the version, and returns them
 * as strings without printing anything. Most of the wording sits in three constants that fullHelp
 * joins in a fixed order, with a generated table of fields between the second and the third. That
 * table is computed on each call from kFieldHelp, taking option names from optionNameOf and
 * defaults from defaultText, so those follow the code they describe. The rest is fixed wording
 * that has to be edited by hand when an option, a default or an exit status changes.
 */
#include "help_text.h"

#include <array>
#include <string_view>

#include "field_set.h"
#include "option_reader.h"

#ifndef QUOVARA_VERSION
#error "QUOVARA_VERSION comes from the core's build settings"
#endif
#ifndef QUOVARA_EXTENDED_PATH_NAME
#error "QUOVARA_EXTENDED_PATH_NAME comes from the core's build settings"
#endif

namespace quovara::cli {
namespace {

// Shared by fullHelp and shortUsage, so a new option or command added here shows up in both. The
// pieces are adjacent literals that the compiler joins without adding anything: a line ends only
// where \n is written, which is why the "converting the " and "--video TEXT  " pieces run on into
// the next one. The last piece ends with \n because both callers append more text directly after
// it.
constexpr const char* kSynopsis =
    "Usage: quovara-cli [options] COMMAND\n"
    "COMMAND: find-length | find-space | find-sound | find-video\n"
    "         megabyte | kilobyte | byte          (switch the disk-space unit, converting the "
    "value)\n"
    "         round-all | clear-all\n"
    "--hours TEXT  --minutes TEXT  --seconds TEXT  --space TEXT  --sound TEXT  --video TEXT  "
    "--add-value TEXT\n"
    "--unit megabyte|kilobyte|byte   --add (percentage on)   --no-round (rounding off)\n"
    "--all   print the whole field set afterwards\n"
    "--target SIZE  --reserve SIZE  --track KBITS  --length-of FILE  (plan an encode)\n"
    "--for ffmpeg|x264|handbrake  --width W --height H --fps F  --json\n"
    "--container mkv|webm|mp4|avi  --margin PERCENT  --no-b-frames  (fit the muxed file)\n"
    "--video-codec h264|hevc|vp9|av1\n"
    "--help  --version\n";

// In a raw literal every line break and indent is printed as it stands, and escapes such as \n are
// not interpreted. The line break right after the opening delimiter produces the blank line
// between the synopsis and this part. The text must end with the "Fields" heading and one line
// break, because fullHelp puts the generated rows directly below it. A command described here also
// has to appear in kSynopsis, which is kept separately.
constexpr const char* kDetails = R"(
Runs one command of the Quovara calculator on one field set and prints the
result. Fields and options not given start as in a fresh window.

Commands:
  find-length   video length from disk space and bitrates; prints
                HOURS:MINUTES:SECONDS, always whole numbers (--no-round does
                not apply)
  find-space    disk space, in the unit of --unit, from length and bitrates
  find-sound    sound bitrate from length, disk space and video bitrate
  find-video    video bitrate from length, disk space and sound bitrate
                (plus the --add-value percentage when --add is given)
  megabyte, kilobyte, byte
                switch the disk-space unit, converting the --space value from
                the --unit unit; prints the converted value
  round-all     round every field to a whole number (ties to even); prints the
                field set as --all does
  clear-all     empty every field; prints the field set as --all does

Fields (defaults in brackets):
)";

// Starts on the same line as its opening delimiter, so no blank line separates it from the last
// field row; its two-space indent matches those rows. A closing parenthesis followed directly by a
// double quote would end the literal, so the wording must avoid that pair. Bracketed defaults
// here, such as [0.5] for --margin and [aac:48000] for --track, are typed in, unlike those of the
// field rows. The second has to agree with the AAC track at 48000 Hz that the container step
// assumes when no --track is given, and the exit statuses with the ExitStatus values.
constexpr const char* kFieldNotes =
    R"(  TEXT is taken verbatim, as if typed into the window's box: it may be empty,
  start with '-' or hold blanks. --sound TEXT and --sound=TEXT are the same.
  A command that reads an empty field first writes 0 into it.

Options:
  --unit megabyte|kilobyte|byte   unit of --space [megabyte]
  --add        add the --add-value percentage to a found video bitrate [off]
  --no-round   write results of find-space, find-sound, find-video and the unit
               switches with their fraction [results are rounded to whole
               numbers, ties to even]
  --all        print every field as Key=value lines, in the order Hours,
               Minutes, Seconds, Megabyte, Sound, Video, ByteType (0 megabyte,
               1 kilobyte, 2 byte), Add, AddValue, Round (1 on, 0 off),
               instead of the result; also after a failure, showing the field
               set as the command left it
  --help       print this help and exit
  --version    print the version and the arithmetic in use, and exit
  --           everything after it is the COMMAND

  An option given more than once takes its last value, except --reserve,
  --track and --length-of, which add up. Exactly one COMMAND.

Planning an encode:
  --target SIZE     disk space to fill: sets --space to the exact number of
                    bytes and --unit to byte (give neither with it)
  --reserve SIZE    bytes kept free for subtitles, menus, other files;
                    subtracted exactly from --target, once for each --reserve
  --track KBITS[:CODEC[:HZ]]
                    one sound track in Kbit/s, read like --sound; the sound
                    bitrate is the sum of all --track, added in the order
                    given (give no --sound with it; not with find-sound).
                    CODEC (aac, mp3, ac3, opus) and HZ, the sample rate, tell
                    --container the track's packets [aac:48000]
  --length-of FILE  hours, minutes and seconds from the length of a video or
                    audio file (seconds keep their fraction); only a regular
                    file is read (give no --hours, --minutes or --seconds).
                    Given more than once, the files are a set on one target:
                    their lengths add up, one video bitrate for all
  --for ffmpeg|x264|handbrake
                    after a find command, also print the video and sound
                    bitrates as that encoder's arguments, whole numbers with
                    no decimal separator, to paste into its command line:
                      ffmpeg     -b:v BITS -b:a BITS   (bits per second;
                                 -b:a:0 BITS -b:a:1 BITS ... with --track;
                                 -vbr constrained after each Opus track's,
                                 which libopus's default VBR undershoots)
                      x264       --bitrate KBITS
                      handbrake  --vb KBITS [-e ENCODER] [-a 1,2...]
                                 --ab KBITS[,KBITS...] -E ENCODER[,...]
                                 --two-pass
                    where BITS = Kbit/s x 1024 and KBITS = Kbit/s x 1024 / 1000
                    (encoders count a kilobit as 1000 bits), each worked out
                    exactly from the field's value and rounded once to the
                    nearest whole number, ties to even. HandBrake encodes
                    sound only at bitrates of its list, within limits of the
                    codec and sample rate (stereo taken): a track or sound
                    bitrate it would move is planned at the one it keeps, and
                    a line of working says so
  --video-codec h264|hevc|vp9|av1
                    with --container or --for: the video's codec, for the
                    bytes of its track header (x265's is 2.5 KB), whether it
                    has B-frames (h264 and hevc), HandBrake's -e, and a line
                    of advice after the working; --for x264 is h264 [h264]
  --width W --height H --fps F
                    after a find command, also print the video bitrate as bits
                    per pixel: Kbit/s x 1024 / (W x H x F); F is a number or a
                    fraction such as 24000/1001. --fps alone gives --container
                    the frame rate (it overrides the files' own)
  --container mkv|webm|mp4|avi
                    with find-video: keep back the bytes that FFmpeg's muxer
                    adds for this container (headers, per-packet framing,
                    clusters or chunks, indexes), worked out in whole bytes
                    for every file's length, frames (--fps, or each
                    --length-of file's own rate) and sound packets (--track
                    CODEC and HZ; without --track the sound bitrate is one
                    AAC track), and a --margin, before the video bitrate is
                    found; needs --target. With find-space: the whole file in
                    bytes, the found space plus the container's bytes (no
                    --target, --unit or --margin). Prints the working after
                    the result: the container's bytes per file, with its
                    frames and packets, and the margin's bytes
  --margin PERCENT  with --container: also keep back this share of the
                    target (less --reserve) for the encoders' rate control,
                    0 to 100 with at most four decimals; 0 switches it off
                    [0.5]
  --no-b-frames     with --container: the video has no B-frames (MP4 then
                    has no composition offsets) [B-frames, as x264 and x265]
  --json            print one JSON object instead of the text output (also
                    for a usage error or a failure):
                      status        the exit status
                      error         the error's message, or null
                      command       the COMMAND, e.g. "find-video"
                      result        the result as the text output shows it
                                    (hours:minutes:seconds for find-length),
                                    or null (round-all, clear-all, failures)
                      fields        Hours, Minutes, Seconds, Megabyte, Sound,
                                    Video, AddValue (texts), ByteType (0, 1,
                                    2), Add and Round (true or false)
                      encoder       with --for: name, arguments (the text
                                    printed), unit ("bit/s" or "kbit/s" of
                                    1000 bits), video (a number), sound (a
                                    list of numbers, one per track)
                      bitsPerPixel  with --width/--height/--fps: a text
                      container     with --container: name, bytes (all
                                    files), margin (percent as a text and
                                    bytes; not for find-space), files (one
                                    object each: file or null, microseconds,
                                    bytes, headers, packets, groups, indexes,
                                    videoFrames, soundPackets)
                      videoCodec    with --video-codec: name, advice
                    Usage errors give only status and error.
  With --all, the lines Encoder=ARGUMENTS (--for) and BitsPerPixel=VALUE
  (--width, --height, --fps), then Container=NAME, ContainerBytes=N,
  Margin=PERCENT and MarginBytes=N (--container) and VideoCodec=NAME
  (--video-codec) follow the field set.

  SIZE is a number and a unit: B, kB, MB, GB, TB (powers of 1000, as discs
  and drives are sold) or KiB, MiB, GiB, TiB (powers of 1024), e.g. 4.7GB,
  700MiB, 1.5 TB. K, M, G, T and KB alone are refused as ambiguous. Or the
  name of a medium, with the bytes that every disc of its kind holds:
    cd74 681984000    cd80 737280000     dvd5 4700372992
    dvd9 8543666176   bd25 25025314816   bd50 50050629632
  The number takes the locale's decimal separator, as every number here.
  Sizes are worked out exactly, a fraction of a byte included; at most
  9223372036854775807 bytes.

Units:
  Kilo is 1024 for bytes and for bits alike: 1 kilobyte = 1024 bytes,
  1 megabyte = 1024 kilobytes = 8192 Kbit, 1 Kbit = 1024 bits.
  Bitrates are in Kbit/s, lengths in hours, minutes and seconds. Encoders
  count in thousands: ffmpeg's 128k is 128000 bits/s, which is 125 Kbit/s
  here; --for converts.

Numbers:
  The decimal separator follows the user's locale (LC_ALL, else LC_NUMERIC,
  else LANG), for reading and writing alike, as in the window. Scripts that
  want '.' whatever the user's locale should run with LC_ALL=C. A number may
  carry a sign and an exponent (1.5E3); thousands separators are not accepted.
  Results have up to 15 significant digits.

Exit status:
  0   done
  1   a field is not a number; stderr names the field's option (also for
      --track, --width, --height, --fps, --margin; a frame rate of zero or
      less); or the FILE of --length-of is not a video or audio file, has
      no duration or cannot be opened
  2   the arithmetic failed (division by zero, invalid operation, overflow);
      stderr gives the error's message; or --container cannot plan: the
      container's overhead and the margin leave nothing of the target, a
      file has no frame rate, the container cannot hold a track's codec
  64  bad usage, a SIZE that is refused, reserves larger than the target,
      an unknown --container or --track codec
  69  --length-of is not available (built without FFmpeg's libavformat)
  70  internal error
  74  the output could not be written
)";

// What each field holds, in the order --all prints them; the defaults are
// those of a fresh field set.
struct FieldHelp {
    // Key for both lookups in fieldLines: the option's name and the default text.
    Field field;
    // At most 41 characters, to keep a blank before the bracketed default. The longest one now,
    // for EditAdd, has exactly 41.
    std::string_view about;
};

// The outer braces are for std::array and the inner ones for the array it holds. The size must be
// changed together with the rows: too many rows do not compile, but too few leave zero-initialized
// entries, which fieldLines would print as extra rows with an empty description. ByteType, Add and
// Round have no row because they are not text fields; their options are described in kFieldNotes.
constexpr std::array<FieldHelp, 7> kFieldHelp = {{
    {Field::EditHour, "hours part of the video length"},
    {Field::EditMin, "minutes part of the video length"},
    {Field::EditSek, "seconds part of the video length"},
    {Field::EditMb, "disk space, in the unit of --unit"},
    {Field::EditLyd, "sound bitrate in Kbit/s"},
    {Field::EditVideo, "video bitrate in Kbit/s"},
    {Field::EditAdd, "percentage added to a found video bitrate"},
}};

// Pads on the right with blanks and does not cut: a text already as long as the width comes back
// unchanged, so an entry that is too long shifts the rest of its row.
std::string paddedTo(std::string text, std::size_t width) {
    // The comparison must come first, because the sizes are unsigned and width - text.size() would
    // wrap to a huge count for a longer text.
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// "  --hours TEXT       hours part of the video length            [1]"
std::string fieldLines() {
    std::string lines;
    for (const FieldHelp& help : kFieldHelp) {
        // Two blanks, a 19-character option column and a 42-character description column put the
        // bracket after 63 characters in each row. "--hours TEXT" has 12 characters and gets 7
        // blanks; "hours part of the video length" has 30 and gets 12. The string_view values are
        // turned into std::string first, because paddedTo takes a string and the name is joined
        // with + to " TEXT". An empty default would show as "[]".
        lines += "  " + paddedTo(std::string(optionNameOf(help.field)) + " TEXT", 19) +
                 paddedTo(std::string(help.about), 42) + "[" + defaultText(help.field) + "]\n";
    }
    return lines;
}

}  // namespace

// The order matters, since each part relies on how the one before it ends: the details close with
// the heading for the field rows, and the notes carry on straight below those rows. The first
// constant is made a std::string because two plain character pointers cannot be added with +.
std::string fullHelp() { return std::string(kSynopsis) + kDetails + fieldLines() + kFieldNotes; }

// Gives the synopsis without the long explanations and points to --help for them. The program's
// name is written out here, as it is in kSynopsis and versionText, so renaming the program means
// changing all three.
std::string shortUsage() {
    return std::string(kSynopsis) + "Try 'quovara-cli --help' for more information.\n";
}

std::string versionText() {
    // Both macros have to expand to string literals, because they are joined to their neighbours
    // at compile time; a bare number would not compile, and an undefined macro already stops at
    // the #error checks above. With "1.2" as the version, the first line reads "quovara-cli 1.2",
    // and the second names the arithmetic the build uses.
    return "quovara-cli " QUOVARA_VERSION
           "\n"
           "extended arithmetic: " QUOVARA_EXTENDED_PATH_NAME "\n";
}

}  // namespace quovara::cli
