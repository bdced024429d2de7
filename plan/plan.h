// Planning an encode: the arithmetic that turns what the user asked for (a
// target size and reserves, sound tracks, the lengths of media files, the
// picture, an encoder, a container) into the values of the calculator's
// fields before the command runs, and into an encoder's terms and bits per
// pixel after a find command has found the video bitrate. Each step keeps
// its working in PlanWorking, which a report reads.
//
// The steps before the command run in this order, each writing its fields:
//   1. space     the target less every reserve, exactly, as bytes
//   2. length    hours, minutes and seconds from the files' lengths
//   3. sound     the sum of the tracks
//   4. container with a target: the container's overhead and the margin
//                taken from the space, which the disk-space field receives
//                again (container_step.h)
// After the command, a container plan without a target adds the container's
// overhead to the space found.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "container_plan.h"
#include "encoder_terms.h"
#include "extended.h"
#include "field_set.h"
#include "frame_rate.h"
#include "plan_error.h"
#include "sizes.h"
#include "video_codec.h"

namespace quovara::plan {

// One sound track: its rate in Kbit/s, its codec and sample rate.
struct Track {
    Extended rate;
    AudioCodec codec = AudioCodec::Aac;
    int64_t sampleRate = 48000;
};

// The picture for bits per pixel, with the frame rate.
struct PictureSize {
    Extended width;
    Extended height;
};

// What to plan, every value already read. Absent values take no part.
struct Plan {
    std::optional<ByteCount> target;
    std::vector<ByteCount> reserves;
    std::vector<Track> tracks;       // in the order given
    std::vector<std::string> files;  // media files: their lengths make the length
    std::optional<Encoder> encoder;
    std::optional<PictureSize> picture;  // needs frameRate
    // With a container, the frame rate of every file (it overrides the
    // files' own); with a picture, its frame rate.
    std::optional<FrameRate> frameRate;
    std::optional<Container> container;
    Percent margin = defaultMargin();
    bool bFrames = true;
    // The codec of the video: its header bytes, whether it has B-frames,
    // HandBrake's encoder and the advice printed. H.264 when not given.
    std::optional<VideoCodec> videoCodec;
};

// The video codec of a plan: the one given, else H.264.
VideoCodec videoCodecOf(const Plan& plan);

// A sound bitrate that HandBrake does not keep, kbit/s of 1000 bits: the
// track's number from 1, or 0 for the sound field.
struct KeptSound {
    std::size_t track = 0;
    AudioCodec codec = AudioCodec::Aac;
    int64_t sampleRate = 48000;
    int64_t asked = 0;
    int64_t kept = 0;
};

// The disk space that the target and the reserves leave.
struct SpaceWorking {
    ByteCount target;
    ByteCount reserved;  // every reserve added up
    ByteCount space;     // what the disk-space field receives, in bytes
};

// The container step: the files of the set, and what was kept back for the
// container and the margin.
struct ContainerWorking {
    Container container = Container::Matroska;
    Percent margin;
    PlanReserve reserve;
    bool wholeFile = false;  // find-space: the space found plus the overhead
};

// What the planning worked out, step by step.
struct PlanWorking {
    // Before the command.
    std::optional<SpaceWorking> space;          // with a target
    std::vector<PlannedFile> files;             // with files, each one's length and rates
    std::optional<ContainerWorking> container;  // with a container
    // With --for handbrake: the sound bitrates it moves to ones it keeps.
    std::vector<KeptSound> keptSounds;
    std::optional<std::string> keptSoundField;  // the sound field's text it wrote
    // After a find command.
    std::optional<EncoderTerms> encoder;      // with an encoder
    std::optional<std::string> bitsPerPixel;  // with the picture
};

// The working as a person reads it: the sound bitrates HandBrake moves, one
// line each.
std::string keptSoundText(const std::vector<KeptSound>& kept);

// The steps before the command, writing their values into `fields`. Throws
// PlanError; the fields then hold what the steps before the failed one wrote.
PlanWorking planFields(const Plan& plan, FieldHolder& fields);

// The steps after a find command: with a container and no target the whole
// file's bytes in the disk-space field; the found video bitrate (and the
// sound bitrate or tracks) in the encoder's terms, and as bits per pixel.
// Throws PlanError.
void planTerms(const Plan& plan, FieldHolder& fields, PlanWorking& working);

}  // namespace quovara::plan
