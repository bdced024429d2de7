#include "container_overhead.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "plain_text.h"
#include "table_lookup.h"
#include "whole_numbers.h"

namespace quovara::plan {
namespace {

// --- Checked integer arithmetic -------------------------------------------

int64_t times(int64_t a, int64_t b) {
    int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        throw OverheadError("the container's overhead does not fit in 64 bits");
    }
    return product;
}

int64_t plus(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        throw OverheadError("the container's overhead does not fit in 64 bits");
    }
    return sum;
}

constexpr int64_t kKiB = 1024;
constexpr int64_t kMiB = 1024 * kKiB;
constexpr int64_t kGiB = 1024 * kMiB;

// A video track's header with the codec's own private data in place of the
// room kept for x264's.
int64_t videoTrackBytes(int64_t h264TrackBytes, const VideoStream& video) {
    return plus(h264TrackBytes - kH264PrivateDataBytes, video.privateDataBytes);
}

// --- Checks ---------------------------------------------------------------

void check(const StreamSet& streams, Container container) {
    if (streams.microseconds <= 0) throw OverheadError("the length is zero or negative");
    if (streams.video) {
        const Fraction rate = streams.video->frameRate;
        if (rate.numerator <= 0 || rate.denominator <= 0) {
            throw OverheadError("the frame rate is zero or negative");
        }
        if (streams.video->keyframeInterval <= 0) {
            throw OverheadError("the keyframe interval is zero or negative");
        }
        if (streams.video->privateDataBytes < 0) {
            throw OverheadError("the codec's private data is negative");
        }
    }
    for (const AudioStream& audio : streams.audio) {
        if (audio.sampleRate <= 0) throw OverheadError("a sample rate is zero or negative");
        if (container == Container::WebM && audio.codec != AudioCodec::Opus) {
            throw OverheadError("webm holds Opus audio, not " + std::string(nameOf(audio.codec)));
        }
        if (container == Container::Avi && audio.codec == AudioCodec::Opus) {
            throw OverheadError("avi cannot hold Opus audio");
        }
    }
}

// --- Packet rates ---------------------------------------------------------

// Bytes in one packet on average, rounded up: bytesPerSecond over packets
// per second.
int64_t meanPacketBytes(int64_t bytesPerSecond, int64_t packets, int64_t microseconds) {
    if (packets == 0) return 0;
    return ceilDiv(times(bytesPerSecond, microseconds), times(packets, kMicrosecondsPerSecond));
}

// The timestamps of one stream's packets as the muxer's interleaver sees
// them: packet k at (k * step - shift) / scale seconds.
struct Timeline {
    int64_t step = 0;
    int64_t shift = 0;
    int64_t scale = 1;
    int64_t packets = 0;
    int64_t packetBytes = 0;
};

std::vector<Timeline> timelinesOf(const StreamSet& streams, const PacketCounts& counts) {
    std::vector<Timeline> lines;
    if (streams.video) {
        const Fraction rate = streams.video->frameRate;
        // With B-frames x264's decoding timestamps start two frames early.
        const int64_t delay = streams.video->bFrames ? 2 : 0;
        lines.push_back({rate.denominator, times(delay, rate.denominator), rate.numerator,
                         counts.videoFrames,
                         meanPacketBytes(streams.video->bytesPerSecond, counts.videoFrames,
                                         streams.microseconds)});
    }
    for (std::size_t i = 0; i < streams.audio.size(); ++i) {
        const AudioStream& audio = streams.audio[i];
        lines.push_back(
            {samplesPerPacket(audio.codec), primingSamples(audio.codec), audio.sampleRate,
             counts.audioPackets[i],
             meanPacketBytes(audio.bytesPerSecond, counts.audioPackets[i], streams.microseconds)});
    }
    return lines;
}

// Whether packet a of line x comes before packet b of line y in decoding
// order; equal times go to the stream that comes first.
bool before(const Timeline& x, int64_t a, std::size_t xi, const Timeline& y, int64_t b,
            std::size_t yi) {
    const int64_t left = times(times(a, x.step) - x.shift, y.scale);
    const int64_t right = times(times(b, y.step) - y.shift, x.scale);
    return left < right || (left == right && xi < yi);
}

// --- Matroska and WebM ----------------------------------------------------

// Length of an EBML variable-size integer holding `value`: 7 bits a byte,
// the all-ones value of each length being reserved.
int64_t ebmlSizeLength(int64_t value) {
    int64_t length = 1;
    while (length < 8 && value >= (int64_t{1} << (7 * length)) - 1) ++length;
    return length;
}

// A SimpleBlock: element ID (1), size, track number (1), relative timestamp
// (2), flags (1).
int64_t simpleBlockHeader(int64_t payload) { return 1 + ebmlSizeLength(payload + 4) + 4; }

// The EBML header, the Segment's ID and 8-byte size, the SeekHead, the Void
// reserved after it, Info (with the writing application), the Tracks and
// Tags masters and the Tags' own tags. Measured on FFmpeg 5.1: 293 bytes
// before the tracks; Tracks and Tags masters with their CRC-32s.
constexpr int64_t kMatroskaHeaders = 360;
// A TrackEntry with room for x264's avcC (40 to 50 bytes), and its Tag
// (ENCODER and DURATION, the latter reserved at full width).
constexpr int64_t kMatroskaVideoTrack = 180 + 96;
// AAC's 2 to 5 bytes of private data, Opus's 19 and its delay elements.
constexpr int64_t kMatroskaAudioTrack = 96 + 96;
// A Cluster: ID (4), size (up to 4 for 256 MiB), CRC-32 element (6), Cluster
// timestamp (2 + up to 3 bytes of milliseconds, 4.6 hours).
constexpr int64_t kMatroskaCluster = 4 + 4 + 6 + 5;
// A CuePoint for one keyframe: CuePoint, CueTime, CueTrackPositions with
// CueTrack, CueClusterPosition and CueRelativePosition, each ID and size.
constexpr int64_t kMatroskaCuePoint = 24;
// The Cues master: ID, size and CRC-32.
constexpr int64_t kMatroskaCues = 4 + 4 + 6;
// FFmpeg starts a cluster after 5 seconds or 5 MiB, or at a video keyframe
// once the cluster holds more than 4 KiB. It measures a cluster's age from
// the timestamp of its first packet, which with B-frames and interleaved
// sound lies a little before the frame that opened it: in a one-hour file
// the timed clusters came every 4.8 to 4.93 seconds. The walk below counts
// every 4.5 seconds, erring towards more clusters.
constexpr int64_t kClusterMilliseconds = 4500;
constexpr int64_t kClusterBytes = 5 * kMiB;
constexpr int64_t kClusterKeyframeBytes = 4 * kKiB;

// Clusters, by walking the video frames (or, without video, the first audio
// stream's packets) with the mean bytes of all streams per packet.
int64_t matroskaClusters(const StreamSet& streams, const std::vector<Timeline>& lines) {
    if (lines.empty()) return 0;
    const Timeline& pace = lines.front();
    int64_t totalBytesPerSecond = 0;
    if (streams.video)
        totalBytesPerSecond = plus(totalBytesPerSecond, streams.video->bytesPerSecond);
    for (const AudioStream& audio : streams.audio)
        totalBytesPerSecond = plus(totalBytesPerSecond, audio.bytesPerSecond);
    const int64_t bytesPerPacket = ceilDiv(times(totalBytesPerSecond, pace.step), pace.scale);
    const int64_t keyInterval = streams.video ? streams.video->keyframeInterval : 1;

    int64_t clusters = 1;
    int64_t clusterStart = 0;  // packet index
    int64_t clusterBytes = bytesPerPacket;
    for (int64_t k = 1; k < pace.packets; ++k) {
        // Milliseconds since the cluster began: (k - start) * step / scale.
        const int64_t elapsed = times(k - clusterStart, pace.step);
        const bool late = times(elapsed, 1000) > times(kClusterMilliseconds, pace.scale);
        const bool keyframe = streams.video && k % keyInterval == 0;
        if (late || clusterBytes > kClusterBytes ||
            (keyframe && clusterBytes > kClusterKeyframeBytes)) {
            ++clusters;
            clusterStart = k;
            clusterBytes = 0;
        }
        clusterBytes = plus(clusterBytes, bytesPerPacket);
    }
    return clusters;
}

Overhead matroskaOverhead(const StreamSet& streams, const PacketCounts& counts,
                          const std::vector<Timeline>& lines) {
    Overhead overhead;
    overhead.headers = kMatroskaHeaders;
    if (streams.video) overhead.headers += videoTrackBytes(kMatroskaVideoTrack, *streams.video);
    overhead.headers = plus(overhead.headers,
                            times(static_cast<int64_t>(streams.audio.size()), kMatroskaAudioTrack));

    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Video frames vary in size around their mean, keyframes most: the
        // header is sized for twice the mean, which errs towards reserving.
        const bool isVideo = streams.video && i == 0;
        const int64_t typical = isVideo ? times(lines[i].packetBytes, 2) : lines[i].packetBytes;
        overhead.framing =
            plus(overhead.framing, times(lines[i].packets, simpleBlockHeader(typical)));
    }
    const int64_t clusters = matroskaClusters(streams, lines);
    overhead.grouping = times(clusters, kMatroskaCluster);
    // Cues list the video keyframes; without video, each cluster's first audio packet.
    const int64_t cuePoints =
        streams.video ? ceilDiv(counts.videoFrames, streams.video->keyframeInterval) : clusters;
    overhead.indexes = plus(kMatroskaCues, times(cuePoints, kMatroskaCuePoint));
    return overhead;
}

// --- MP4 ------------------------------------------------------------------

// ftyp (32), free (8) and mdat (8) (together 16 bytes past 4 GiB as well:
// the free box becomes the mdat's 64-bit size), moov, mvhd (108) and udta
// with the encoder's name (about 100).
constexpr int64_t kMp4Headers = 280;
// trak, tkhd, edts with its edit list, mdia, mdhd, hdlr, minf, vmhd, dinf,
// stbl, stsd with avc1 and avcC, and the headers of stts, stss, ctts, stsc,
// stsz and stco. 595 bytes measured with x264's avcC; room for a larger one.
constexpr int64_t kMp4VideoTrack = 640;
// The same for sound, with smhd, stsd with mp4a and esds, and for AAC the
// sgpd and sbgp of its roll distance.
constexpr int64_t kMp4AudioTrack = 560;
// FFmpeg's mov muxer ends a chunk where another track's packet intervenes or
// before the chunk reaches 1 MiB.
constexpr int64_t kMp4ChunkLimit = kMiB;
// Sample table entries: stsz 4 per sample, stco 4 per chunk (co64 8), stsc
// 12 per run of chunks with the same number of samples, stts and ctts 8 per
// entry, stss 4 per keyframe.
constexpr int64_t kStszEntry = 4;
constexpr int64_t kStcoEntry = 4;
constexpr int64_t kCo64Entry = 8;
constexpr int64_t kStscEntry = 12;
constexpr int64_t kSttsEntry = 8;
constexpr int64_t kCttsEntry = 8;
constexpr int64_t kStssEntry = 4;
// An even audio timing table holds the first, the regular and the last
// packet durations.
constexpr int64_t kEvenAudioSttsEntries = 3;

bool constantPacketSize(const AudioStream& audio) {
    return audio.codec == AudioCodec::Ac3 && audio.sampleRate % 8000 == 0;
}

struct Chunking {
    int64_t chunks = 0;
    int64_t runs = 0;  // stsc entries
};

// Interleaves the streams in decoding order, as FFmpeg's muxer writes them,
// and counts each track's chunks and its runs of equally filled chunks.
std::vector<Chunking> mp4Chunking(const std::vector<Timeline>& lines) {
    std::vector<Chunking> result(lines.size());
    std::vector<int64_t> next(lines.size(), 0);
    std::vector<int64_t> lastChunkSamples(lines.size(), -1);
    std::optional<std::size_t> current;
    int64_t chunkSamples = 0;
    int64_t chunkBytes = 0;

    const auto closeChunk = [&](std::size_t track) {
        Chunking& chunking = result[track];
        ++chunking.chunks;
        if (chunkSamples != lastChunkSamples[track]) ++chunking.runs;
        lastChunkSamples[track] = chunkSamples;
    };

    for (;;) {
        std::optional<std::size_t> pick;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (next[i] >= lines[i].packets) continue;
            if (!pick || before(lines[i], next[i], i, lines[*pick], next[*pick], *pick)) pick = i;
        }
        if (!pick) break;
        const std::size_t track = *pick;
        const int64_t bytes = lines[track].packetBytes;
        if (current != track || chunkBytes + bytes >= kMp4ChunkLimit) {
            if (current) closeChunk(*current);
            current = track;
            chunkSamples = 0;
            chunkBytes = 0;
        }
        ++chunkSamples;
        chunkBytes = plus(chunkBytes, bytes);
        ++next[track];
    }
    if (current) closeChunk(*current);
    return result;
}

// --- HandBrake's MP4 -------------------------------------------------------

// HandBrake 1.6 drives the mov muxer with a layout of its own. Per file: a
// longer writing tool's name ("HandBrake 1.6.1 2023012900", 13 bytes more than
// FFmpeg's; 32 kept for other versions) and, for the video, a second edit list entry (12), a colr
// box in the sample entry (19) and the header of sdtp (12), which lists every frame's dependency
// flags because HandBrake marks x264's disposable frames.
constexpr int64_t kHandBrakeMp4Headers = 32 + 12 + 19 + 12;
// Per sound track: a udta with the track's name (16 + the name: the source
// track's title or a description such as "Stereo"); room for 48 characters.
constexpr int64_t kHandBrakeMp4SoundTrack = 16 + 48;
constexpr int64_t kSdtpEntry = 1;
// A source with chapters gets a chapter track (the CLI's default; -m makes
// one from a single chapter too), which the plan cannot foresee, so room is
// kept for one: a text track (567 bytes with three chapters, the tables'
// entries included), and in every other track a tref naming it (20).
constexpr int64_t kHandBrakeChapterTrack = 560;
constexpr int64_t kHandBrakeChapterReference = 20;
// Per chapter: its stts, stsz and stco entries (8 + 4 + 4) and its sample,
// which lies in mdat but belongs to no stream that a player counts: the
// title's length (2), the title (room for 34 bytes) and an encd box (12).
constexpr int64_t kHandBrakeChapter = 8 + 4 + 4 + 2 + 34 + 12;
// Chapters reserved for: one a minute, rounded up (DVD and Blu-ray films
// have one every two to ten minutes).
constexpr int64_t kHandBrakeChapterMicroseconds = 60 * kMicrosecondsPerSecond;
// HandBrake's video clock.
constexpr int64_t kHandBrakeVideoTicks = 90000;
// The first frames' timing entries: x264's decoding times start early.
constexpr int64_t kHandBrakeFirstTimingEntries = 2;

// Ticks of frame k at `ticksNumerator / ticksDenominator` ticks a frame,
// rounded down.
int64_t frameTick(int64_t k, int64_t ticksNumerator, int64_t ticksDenominator) {
    return times(k, ticksNumerator) / ticksDenominator;
}

// The chapter track that HandBrake adds when the source has chapters.
int64_t handBrakeChapterBytes(const StreamSet& streams) {
    const int64_t tracks = static_cast<int64_t>(streams.audio.size()) + (streams.video ? 1 : 0);
    const int64_t chapters = ceilDiv(streams.microseconds, kHandBrakeChapterMicroseconds);
    return plus(kHandBrakeChapterTrack, plus(times(tracks, kHandBrakeChapterReference),
                                             times(chapters, kHandBrakeChapter)));
}

// The bytes HandBrake's MP4 holds beyond FFmpeg's for the same streams.
Overhead handBrakeMp4Extra(const StreamSet& streams, const PacketCounts& counts) {
    Overhead extra;
    extra.headers = plus(kHandBrakeMp4Headers, times(static_cast<int64_t>(streams.audio.size()),
                                                     kHandBrakeMp4SoundTrack));
    extra.headers = plus(extra.headers, handBrakeChapterBytes(streams));
    if (streams.video) {
        const int64_t frames = counts.videoFrames;
        // FFmpeg's layout counts one timing entry for the video.
        const int64_t timing =
            std::max<int64_t>(0, handBrakeVideoTimingEntries(streams.video->frameRate, frames) - 1);
        extra.indexes = plus(times(frames, kSdtpEntry), times(timing, kSttsEntry));
    }
    return extra;
}

Overhead mp4Overhead(const StreamSet& streams, const std::vector<Timeline>& lines) {
    Overhead overhead;
    overhead.headers = kMp4Headers;
    if (streams.video) overhead.headers += videoTrackBytes(kMp4VideoTrack, *streams.video);
    overhead.headers =
        plus(overhead.headers, times(static_cast<int64_t>(streams.audio.size()), kMp4AudioTrack));

    const int64_t chunkEntry = streams.fileBytes > int64_t{0xFFFFFFFF} ? kCo64Entry : kStcoEntry;
    const std::vector<Chunking> chunking = mp4Chunking(lines);
    int64_t indexes = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int64_t samples = lines[i].packets;
        const bool isVideo = streams.video && i == 0;
        // AC-3 at 48 kHz packs every frame of a stream in the same number of
        // bytes: stsz then gives one size for all.
        const bool constantSize =
            !isVideo && constantPacketSize(streams.audio[i - (streams.video ? 1 : 0)]);
        if (!constantSize) indexes = plus(indexes, times(samples, kStszEntry));
        indexes = plus(indexes, times(chunking[i].chunks, chunkEntry));
        indexes = plus(indexes, times(chunking[i].runs, kStscEntry));
        if (isVideo) {
            // Constant frame rate: one stts entry. Keyframes in stss; with
            // B-frames nearly every frame's composition offset differs from
            // its neighbour's, so ctts has an entry per frame.
            indexes = plus(indexes, kSttsEntry);
            indexes =
                plus(indexes, times(ceilDiv(samples, streams.video->keyframeInterval), kStssEntry));
            if (streams.video->bFrames) indexes = plus(indexes, times(samples, kCttsEntry));
        } else {
            const int64_t entries =
                streams.unevenAudioTimestamps ? samples : std::min(samples, kEvenAudioSttsEntries);
            indexes = plus(indexes, times(entries, kSttsEntry));
        }
    }
    overhead.indexes = indexes;
    return overhead;
}

// --- AVI ------------------------------------------------------------------

// RIFF AVI header (12), hdrl list (12), avih (64), the OpenDML dmlh in its
// JUNK (268), INFO with the writing application (34), the JUNK that aligns
// the movi list (1024), the movi list header (12) and idx1's header (8).
constexpr int64_t kAviHeaders = 1434;
// strl list, strh (64), strf (BITMAPINFOHEADER and the codec's extra data),
// vprp (76) and a JUNK of 4128 bytes reserved for the OpenDML super index.
constexpr int64_t kAviVideoStream = 4400;
// strl, strh, strf (WAVEFORMATEX, MPEGLAYER3WAVEFORMAT for MP3) and the same
// reserved super index.
constexpr int64_t kAviAudioStream = 4250;
// Every packet is a chunk: FOURCC and size (8), a pad byte after an odd size,
// and an idx1 entry (16) while in the first RIFF. FFmpeg writes two chunks
// more per sound stream than it has packets (the encoder's flush).
constexpr int64_t kAviChunkHeader = 8;
constexpr int64_t kAviAudioExtraChunks = 2;
constexpr int64_t kAviIdx1Entry = 16;
// Past 1 GiB: a RIFF AVIX with its movi list (24) every GiB, and in each
// RIFF a standard index per stream (32) with 8 bytes per chunk.
constexpr int64_t kAviRiffLimit = kGiB;
constexpr int64_t kAviExtensionHeaders = 24;
constexpr int64_t kAviStandardIndex = 32;
constexpr int64_t kAviStandardIndexEntry = 8;

Overhead aviOverhead(const StreamSet& streams, const std::vector<Timeline>& lines) {
    Overhead overhead;
    overhead.headers = kAviHeaders;
    if (streams.video) overhead.headers += videoTrackBytes(kAviVideoStream, *streams.video);
    overhead.headers =
        plus(overhead.headers, times(static_cast<int64_t>(streams.audio.size()), kAviAudioStream));

    int64_t chunks = 0;
    for (const Timeline& line : lines) chunks = plus(chunks, line.packets);
    chunks = plus(chunks, times(static_cast<int64_t>(streams.audio.size()), kAviAudioExtraChunks));
    // Sizes are odd as often as even: half the chunks get a pad byte.
    overhead.framing = plus(times(chunks, kAviChunkHeader), ceilDiv(chunks, 2));

    const int64_t riffs = std::max<int64_t>(1, ceilDiv(streams.fileBytes, kAviRiffLimit));
    if (riffs == 1) {
        overhead.indexes = times(chunks, kAviIdx1Entry);
        return overhead;
    }
    // idx1 covers the first GiB's share of the chunks; every chunk has an
    // OpenDML index entry.
    const int64_t firstRiffChunks =
        std::min(chunks, ceilDiv(times(chunks, kAviRiffLimit), streams.fileBytes) + 1);
    overhead.grouping = times(riffs - 1, kAviExtensionHeaders);
    overhead.indexes =
        plus(times(firstRiffChunks, kAviIdx1Entry),
             plus(times(chunks, kAviStandardIndexEntry),
                  times(times(riffs, static_cast<int64_t>(lines.size())), kAviStandardIndex)));
    return overhead;
}

constexpr std::array<NamedValue<Container>, 5> kContainerNames = {{
    {"mkv", Container::Matroska},
    {"matroska", Container::Matroska},
    {"webm", Container::WebM},
    {"mp4", Container::Mp4},
    {"avi", Container::Avi},
}};

struct CodecFacts {
    std::string_view name;
    AudioCodec codec;
    int64_t samplesPerPacket;
    int64_t priming;
};

// Priming: FFmpeg's aac 1024, LAME 528 + 1, AC-3 256, libopus 312 (6.5 ms).
constexpr std::array<CodecFacts, 4> kCodecs = {{
    {"aac", AudioCodec::Aac, 1024, 1024},
    {"mp3", AudioCodec::Mp3, 1152, 529},
    {"ac3", AudioCodec::Ac3, 1536, 256},
    {"opus", AudioCodec::Opus, 960, 312},
}};

const CodecFacts& factsOf(AudioCodec codec) {
    const CodecFacts* facts = entryWith(kCodecs, &CodecFacts::codec, codec);
    return facts == nullptr ? kCodecs.front() : *facts;
}

}  // namespace

std::optional<Container> containerNamed(std::string_view name) {
    return valueNamed(kContainerNames, lowerCase(name));
}

std::string_view nameOf(Container container) {
    switch (container) {
        case Container::Matroska:
            return "mkv";
        case Container::WebM:
            return "webm";
        case Container::Mp4:
            return "mp4";
        case Container::Avi:
            return "avi";
    }
    return "";
}

std::string containerList() { return "mkv, webm, mp4, avi"; }

std::optional<AudioCodec> audioCodecNamed(std::string_view name) {
    const CodecFacts* facts = entryNamed(kCodecs, lowerCase(name));
    if (facts == nullptr) return std::nullopt;
    return facts->codec;
}

std::string_view nameOf(AudioCodec codec) { return factsOf(codec).name; }

std::string audioCodecList() { return nameList(kCodecs); }

int64_t samplesPerPacket(AudioCodec codec) { return factsOf(codec).samplesPerPacket; }
int64_t primingSamples(AudioCodec codec) { return factsOf(codec).priming; }

PacketCounts countPackets(const StreamSet& streams) {
    PacketCounts counts;
    if (streams.video) {
        const Fraction rate = streams.video->frameRate;
        counts.videoFrames = ceilDiv(times(streams.microseconds, rate.numerator),
                                     times(rate.denominator, kMicrosecondsPerSecond));
    }
    for (const AudioStream& audio : streams.audio) {
        const int64_t samples =
            ceilDiv(times(streams.microseconds, audio.sampleRate), kMicrosecondsPerSecond);
        counts.audioPackets.push_back(
            ceilDiv(plus(samples, primingSamples(audio.codec)), samplesPerPacket(audio.codec)) + 1);
    }
    return counts;
}

int64_t handBrakeVideoTimingEntries(Fraction frameRate, int64_t frames) {
    if (frameRate.numerator <= 0 || frameRate.denominator <= 0) {
        throw OverheadError("the frame rate is zero or negative");
    }
    if (frames <= 0) return 0;
    // Ticks per frame, ticksNumerator / ticksDenominator in lowest terms:
    // the durations repeat every ticksDenominator frames, so one period is
    // walked at most.
    int64_t ticksNumerator = times(kHandBrakeVideoTicks, frameRate.denominator);
    int64_t ticksDenominator = frameRate.numerator;
    const int64_t common = std::gcd(ticksNumerator, ticksDenominator);
    ticksNumerator /= common;
    ticksDenominator /= common;
    const auto duration = [&](int64_t k) {
        return frameTick(k + 1, ticksNumerator, ticksDenominator) -
               frameTick(k, ticksNumerator, ticksDenominator);
    };
    // Changes of duration from frame k - 1 to frame k, for k in 1..last.
    const auto changesUpTo = [&](int64_t last) {
        int64_t changes = 0;
        for (int64_t k = 1; k <= last; ++k) changes += duration(k) != duration(k - 1) ? 1 : 0;
        return changes;
    };
    const int64_t steps = frames - 1;
    const int64_t periods = steps / ticksDenominator;
    const int64_t perPeriod = periods > 0 ? changesUpTo(ticksDenominator) : 0;
    const int64_t changes = plus(times(periods, perPeriod), changesUpTo(steps % ticksDenominator));
    return plus(1 + changes, kHandBrakeFirstTimingEntries);
}

Overhead containerOverhead(Container container, const StreamSet& streams) {
    check(streams, container);
    const PacketCounts counts = countPackets(streams);
    const std::vector<Timeline> lines = timelinesOf(streams, counts);
    switch (container) {
        case Container::Matroska:
        case Container::WebM:
            return matroskaOverhead(streams, counts, lines);
        case Container::Mp4: {
            Overhead overhead = mp4Overhead(streams, lines);
            if (streams.muxer == Muxer::HandBrake) {
                const Overhead extra = handBrakeMp4Extra(streams, counts);
                overhead.headers = plus(overhead.headers, extra.headers);
                overhead.indexes = plus(overhead.indexes, extra.indexes);
            }
            return overhead;
        }
        case Container::Avi:
            return aviOverhead(streams, lines);
    }
    return {};
}

}  // namespace quovara::plan
