#include "help_text.h"

#ifndef QUOVARA_VERSION
#error "QUOVARA_VERSION comes from the core's build settings"
#endif
#ifndef QUOVARA_EXTENDED_PATH_NAME
#error "QUOVARA_EXTENDED_PATH_NAME comes from the core's build settings"
#endif

namespace quovara::cli {
namespace {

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
    "--help  --version\n";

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
  --hours TEXT       hours part of the video length            [1]
  --minutes TEXT     minutes part of the video length          [30]
  --seconds TEXT     seconds part of the video length          [0]
  --space TEXT       disk space, in the unit of --unit         [650]
  --sound TEXT       sound bitrate in Kbit/s                   [128]
  --video TEXT       video bitrate in Kbit/s                   [910]
  --add-value TEXT   percentage added to a found video bitrate [0]
  TEXT is taken verbatim, as if typed into the window's box: it may be empty,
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

  An option given more than once takes its last value. Exactly one COMMAND.

Units:
  Kilo is 1024 for bytes and for bits alike: 1 kilobyte = 1024 bytes,
  1 megabyte = 1024 kilobytes = 8192 Kbit, 1 Kbit = 1024 bits.
  Bitrates are in Kbit/s, lengths in hours, minutes and seconds.

Numbers:
  The decimal separator follows the user's locale (LC_ALL, else LC_NUMERIC,
  else LANG), for reading and writing alike, as in the window. Scripts that
  want '.' whatever the user's locale should run with LC_ALL=C. A number may
  carry a sign and an exponent (1.5E3); thousands separators are not accepted.
  Results have up to 15 significant digits.

Exit status:
  0   done
  1   a field is not a number; stderr names the field's option
  2   the arithmetic failed (division by zero, invalid operation, overflow);
      stderr gives the error's message
  64  bad usage
  70  internal error
  74  the output could not be written
)";

}  // namespace

std::string fullHelp() { return std::string(kSynopsis) + kDetails; }

std::string shortUsage() {
    return std::string(kSynopsis) + "Try 'quovara-cli --help' for more information.\n";
}

std::string versionText() {
    return "quovara-cli " QUOVARA_VERSION
           "\n"
           "extended arithmetic: " QUOVARA_EXTENDED_PATH_NAME "\n";
}

}  // namespace quovara::cli
