// Planning an encode: the arithmetic that turns what the user asked for (a
// target size and reserves, sound tracks, a media file's length, the
// picture, an encoder) into the values of the calculator's fields before the
// command runs, and into an encoder's terms and bits per pixel after a find
// command has found the video bitrate. Each step keeps its working in
// PlanWorking, which the report reads.
//
// The steps before the command run in this order, each writing its fields:
//   1. space    --target less every --reserve, exactly, as bytes
//   2. length   --length-of: hours, minutes and seconds from the file
//   3. sound    --track: the sum of the tracks
//   4. picture  --width, --height, --fps read for bits per pixel
// A step that needs the length, the frames or the tracks to take bytes from
// the space (a container's overhead, say) belongs after step 4: it reads
// PlanWorking::space, keeps what it takes there and writes the disk-space
// field again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "encoder_terms.h"
#include "errors.h"
#include "extended.h"
#include "field_set.h"
#include "sizes.h"

namespace quovara::cli {

// What the user asked for, as the option reader found it: texts not yet read.
struct Plan {
    std::optional<std::string> target;    // --target SIZE
    std::vector<std::string> reserves;    // --reserve SIZE, each one given
    std::vector<std::string> tracks;      // --track KBITS, in the order given
    std::optional<std::string> lengthOf;  // --length-of FILE
    std::optional<Encoder> encoder;       // --for
    // --width, --height, --fps: all three or none.
    std::optional<std::string> width;
    std::optional<std::string> height;
    std::optional<std::string> fps;

    bool hasPicture() const { return width.has_value(); }
};

// The disk space that --target and --reserve leave.
struct SpaceWorking {
    ByteCount target;
    ByteCount reserved;  // every --reserve added up
    ByteCount space;     // what the disk-space field receives, in bytes
};

// The picture for bits per pixel; the frame rate is a number or a fraction
// N/D (24000/1001), which stays exact until the one division.
struct Picture {
    Extended width;
    Extended height;
    Extended framesNumerator;
    std::optional<Extended> framesDenominator;
};

// What the planning worked out, step by step.
struct PlanWorking {
    // Before the command.
    std::optional<SpaceWorking> space;  // with --target
    std::vector<Extended> trackRates;   // with --track, as read
    std::optional<Picture> picture;     // with --width, --height, --fps
    // After a find command.
    std::optional<EncoderTerms> encoder;      // with --for
    std::optional<std::string> bitsPerPixel;  // with the picture
};

// A step of the plan that failed, with the exit status it ends in; the
// message starts with the option that it concerns. A SIZE that is refused
// ends in kExitUsage, as a wrong command line does.
class PlanError : public Exception {
public:
    PlanError(int status, std::string message) : Exception(std::move(message)), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

// The steps before the command, writing their values into `fields`. Throws
// PlanError; the fields then hold what the steps before the failed one wrote.
PlanWorking planFields(const Plan& plan, FieldHolder& fields);

// The steps after a find command: the found video bitrate (and the sound
// bitrate or tracks) in the encoder's terms, and as bits per pixel. Throws
// PlanError.
void planTerms(const Plan& plan, const FieldHolder& fields, PlanWorking& working);

}  // namespace quovara::cli
