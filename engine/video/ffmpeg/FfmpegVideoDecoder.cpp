/*
 * Decodes a clip held in memory into RGBA pictures of one fixed size, using FFmpeg. Open feeds the
 * bytes to the demuxer through MemoryReader, picks the video track and settles the output size,
 * frame length and duration. Next pulls pictures from the codec, pushing packets in when it runs
 * dry, and passes each picture through Convert for scaling and timing. When the codec is empty,
 * Ended decides whether the clip was whole, and Rewind resets the codec and the counters for
 * another lap. Impl owns the FFmpeg objects, so an early return from Open frees whatever was set
 * up by then.
 */
#include "engine/video/ffmpeg/FfmpegVideoDecoder.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <type_traits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {
namespace {

// The containers and codecs a clip may use: each parser left out is one less for outside bytes.
constexpr const char* kFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";
constexpr const char* kCodecs = "mpeg4,h264,vp8,vp9";
constexpr int kIoBufferBytes = 32 * 1024;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The clip's bytes, read by the demuxer through callbacks instead of a file or a URL.
struct MemoryReader {
    std::vector<uint8_t> bytes;
    size_t position = 0;

    static int Read(void* opaque, uint8_t* buffer, int size) {
        auto* self = static_cast<MemoryReader*>(opaque);
        // This cannot wrap below zero: Read advances by at most what is left, and Seek rejects
        // targets past the end.
        const size_t left = self->bytes.size() - self->position;
        if (left == 0) {
            // FFmpeg wants the end told by this code, not by a count of 0.
            return AVERROR_EOF;
        }
        const size_t n = std::min(left, static_cast<size_t>(size));
        std::memcpy(buffer, self->bytes.data() + self->position, n);
        self->position += n;
        return static_cast<int>(n);
    }

    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto* self = static_cast<MemoryReader*>(opaque);
        const auto size = static_cast<int64_t>(self->bytes.size());
        int64_t target = 0;
        // AVSEEK_FORCE is a flag that may be added to whence; left in, it would keep the cases
        // from matching.
        switch (whence & ~AVSEEK_FORCE) {
            case AVSEEK_SIZE:
                // A question about the length, not a move: the position stays as it is.
                return size;
            case SEEK_SET:
                target = offset;
                break;
            case SEEK_CUR:
                target = static_cast<int64_t>(self->position) + offset;
                break;
            case SEEK_END:
                target = size + offset;
                break;
            default:
                return AVERROR(EINVAL);
        }
        // In a clip of 100 bytes, SEEK_END with -8 lands on 92. A target of 100 is allowed and
        // makes the next Read report the end; 101 is refused and leaves the position alone.
        if (target < 0 || target > size) {
            return AVERROR(EINVAL);
        }
        self->position = static_cast<size_t>(target);
        return target;
    }
};

// Damaged clips are reported as values; FFmpeg's own lines about them would only fill the log.
void QuietenLibraryLog() {
    // The log level is shared by the whole process, so setting it once is enough for all decoders.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

}  // namespace

struct FfmpegVideoDecoder::Impl {
    MemoryReader reader;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* decoded = nullptr;
    int stream = -1;
    double timeBase = 0;
    int64_t startPts = 0;
    bool draining = false;  // the demuxer is through; the decoder hands out what it still holds

    ~Impl() {
        sws_freeContext(scaler);
        av_frame_free(&decoded);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        // Opened with our own I/O: closing the input leaves it to us.
        avformat_close_input(&format);
        if (io != nullptr) {
            // FFmpeg may have swapped the buffer given in Open for another, so the one the context
            // holds now is freed. avio_context_free does not free it.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }
};

FfmpegVideoDecoder::FfmpegVideoDecoder(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
FfmpegVideoDecoder::~FfmpegVideoDecoder() = default;

std::unique_ptr<FfmpegVideoDecoder> FfmpegVideoDecoder::Open(std::vector<uint8_t> bytes, int width,
                                                             int height, std::string& error) {
    // Both sides zero means the clip's own size; a single zero is refused, so 640 x 0 fails while
    // 0 x 0 passes.
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide || (width == 0) != (height == 0)) {
        error = "the output size is out of range";
        return nullptr;
    }
    QuietenLibraryLog();
    if (bytes.empty()) {
        error = "the clip is empty";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->reader.bytes = std::move(bytes);
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    // FFmpeg keeps the address of the reader. It stays valid because Impl is on the heap and later
    // moves pass on just the pointer to it.
    impl->io = buffer ? avio_alloc_context(buffer, kIoBufferBytes, 0, &impl->reader, &MemoryReader::Read,
                                           nullptr, &MemoryReader::Seek)
                      : nullptr;
    if (impl->io == nullptr) {
        // No context took the buffer over, so ~Impl cannot free it.
        av_free(buffer);
        error = "out of memory";
        return nullptr;
    }
    impl->format = avformat_alloc_context();
    if (impl->format == nullptr) {
        error = "out of memory";
        return nullptr;
    }
    impl->format->pb = impl->io;
    impl->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // The format context frees these strings itself, so they must be copies from FFmpeg's own
    // allocator.
    impl->format->format_whitelist = av_strdup(kFormats);
    impl->format->codec_whitelist = av_strdup(kCodecs);
    // No demuxer of the list opens other resources; should one try, it finds no protocol allowed.
    impl->format->protocol_whitelist = av_strdup("none");
    // With no URL and no format named, the container is recognised from the bytes read through pb.
    // A failure also sets impl->format to null, so ~Impl does not close it a second time.
    if (int rc = avformat_open_input(&impl->format, nullptr, nullptr, nullptr); rc < 0) {
        // A failed open frees the format context but not our I/O.
        error = "not a clip: " + AvError(rc);
        return nullptr;
    }
    if (int rc = avformat_find_stream_info(impl->format, nullptr); rc < 0) {
        error = "unreadable clip: " + AvError(rc);
        return nullptr;
    }
    const AVCodec* codec = nullptr;
    impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (impl->stream < 0 || codec == nullptr) {
        error = "the clip has no video track we can decode";
        return nullptr;
    }
    AVStream* stream = impl->format->streams[impl->stream];
    const AVCodecParameters* params = stream->codecpar;
    // Checked before the codec is opened, so that a header with absurd sizes is turned away early.
    if (params->width <= 0 || params->height <= 0 || params->width > kMaxSide || params->height > kMaxSide) {
        error = "the clip's picture size is out of range";
        return nullptr;
    }
    impl->codec = avcodec_alloc_context3(codec);
    if (impl->codec == nullptr || avcodec_parameters_to_context(impl->codec, params) < 0) {
        error = "cannot set up the decoder";
        return nullptr;
    }
    impl->codec->thread_count = 1;  // one core: the render thread keeps the others
    // Tells the codec which unit the packets' timestamps count in.
    impl->codec->pkt_timebase = stream->time_base;
    if (int rc = avcodec_open2(impl->codec, codec, nullptr); rc < 0) {
        error = "cannot open the decoder: " + AvError(rc);
        return nullptr;
    }
    impl->packet = av_packet_alloc();
    impl->decoded = av_frame_alloc();
    if (impl->packet == nullptr || impl->decoded == nullptr) {
        error = "out of memory";
        return nullptr;
    }
    impl->timeBase = av_q2d(stream->time_base);
    // A track may begin at a timestamp other than 0; Convert subtracts this so that the clip's
    // clock starts at 0.
    impl->startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;

    std::unique_ptr<FfmpegVideoDecoder> decoder(new FfmpegVideoDecoder(std::move(impl)));
    if (width > 0) {
        decoder->m_width = width;
        decoder->m_height = height;
    } else {
        // The 1.0 keeps small clips from being enlarged. With a box of 1920 x 1080, a 3840 x 1600
        // clip gives the smallest of 1.0, 0.5 and 0.675, so it becomes 1920 x 800.
        const double fit = std::min({1.0, static_cast<double>(kDefaultBoxWidth) / params->width,
                                     static_cast<double>(kDefaultBoxHeight) / params->height});
        decoder->m_width = std::max(1, static_cast<int>(params->width * fit));
        decoder->m_height = std::max(1, static_cast<int>(params->height * fit));
    }
    const AVRational rate = av_guess_frame_rate(decoder->m_impl->format, stream, nullptr);
    // A frame lasts the inverse of the rate: 30000/1001 gives about 0.0334 s. With no usable rate,
    // 25 frames a second are assumed.
    decoder->m_frameDuration = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 25;
    // The track's length counts in its time base, so 128000 units of 1/12800 make 10 s; the
    // container's counts in AV_TIME_BASE units. With neither known, m_duration stays 0 and Ended
    // skips its length test.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
        decoder->m_duration = static_cast<double>(stream->duration) * decoder->m_impl->timeBase;
    } else if (decoder->m_impl->format->duration > 0) {
        decoder->m_duration = static_cast<double>(decoder->m_impl->format->duration) / AV_TIME_BASE;
    }
    return decoder;
}

int FfmpegVideoDecoder::SourceWidth() const {
    return m_impl->codec->width;
}

int FfmpegVideoDecoder::SourceHeight() const {
    return m_impl->codec->height;
}

VideoDecoder::Result FfmpegVideoDecoder::Next(VideoFrame& frame, std::string& error) {
    Impl& d = *m_impl;
    while (true) {
        // The codec is asked before it is fed, since a packet may yield no picture yet and earlier
        // ones may still be held back.
        const int received = avcodec_receive_frame(d.codec, d.decoded);
        if (received == 0) {
            const bool converted = Convert(frame, error);
            av_frame_unref(d.decoded);
            if (!converted) {
                return Result::Error;
            }
            // Raised after Convert, which uses the old value as the frame's index when there is no
            // timestamp.
            ++m_decoded;
            return Result::Frame;
        }
        if (received == AVERROR_EOF) {
            return Ended(error);
        }
        if (received != AVERROR(EAGAIN)) {
            error = "damaged clip: " + AvError(received);
            return Result::Error;
        }
        if (d.draining) {
            // The decoder wants input after it was told the clip ended: nothing more comes.
            return Ended(error);
        }
        const int read = av_read_frame(d.format, d.packet);
        if (read == AVERROR_EOF) {
            d.draining = true;
            // A null packet tells the codec that the input is over; it then gives out the pictures
            // it held back, and after them AVERROR_EOF.
            avcodec_send_packet(d.codec, nullptr);
            continue;
        }
        if (read < 0) {
            error = "damaged clip: " + AvError(read);
            return Result::Error;
        }
        if (d.packet->stream_index == d.stream) {
            const int sent = avcodec_send_packet(d.codec, d.packet);
            av_packet_unref(d.packet);
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                error = "damaged clip: " + AvError(sent);
                return Result::Error;
            }
        } else {
            av_packet_unref(d.packet);
        }
    }
}

VideoDecoder::Result FfmpegVideoDecoder::Ended(std::string& error) const {
    // A file cut off after its index or its length was written ends early without any read error.
    const int64_t declared = m_impl->format->streams[m_impl->stream]->nb_frames;
    // The slack of one and a half frames allows for rounding: at 25 frames a second a 10 s clip
    // passes if its last frame ends at 9.94 or later.
    const bool shortOfLength = m_duration > 0 && m_lastFrameEnd < m_duration - 1.5 * m_frameDuration;
    // A lap without a single frame counts as an error too, which also keeps a looping caller from
    // rewinding forever over nothing. A declared count of 0 means unknown and is not compared.
    if (m_decoded == 0 || (declared > 0 && m_decoded < declared) || shortOfLength) {
        error = "the clip is cut short: " + std::to_string(m_decoded) + " of " +
                std::to_string(std::max<int64_t>(declared, 1)) + " frames";
        return Result::Error;
    }
    return Result::End;
}

bool FfmpegVideoDecoder::Convert(VideoFrame& frame, std::string& error) {
    Impl& d = *m_impl;
    const AVFrame* src = d.decoded;
    // Frames carry their own size, which may differ from the one in the header that Open checked.
    if (src->width <= 0 || src->height <= 0 || src->width > kMaxSide || src->height > kMaxSide) {
        error = "damaged clip: a frame's size is out of range";
        return false;
    }
    d.scaler =
        sws_getCachedContext(d.scaler, src->width, src->height, static_cast<AVPixelFormat>(src->format),
                             m_width, m_height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (d.scaler == nullptr) {
        error = "cannot convert the clip's pictures";
        return false;
    }
    frame.width = m_width;
    frame.height = m_height;
    // Four bytes a pixel with no padding between rows, so 1280 x 720 takes 3686400 bytes. A
    // recycled buffer that is already large enough is not allocated again.
    frame.pixels.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4);
    uint8_t* planes[4] = {frame.pixels.data(), nullptr, nullptr, nullptr};
    int strides[4] = {m_width * 4, 0, 0, 0};
    sws_scale(d.scaler, src->data, src->linesize, 0, src->height, planes, strides);
    const int64_t pts = src->best_effort_timestamp != AV_NOPTS_VALUE ? src->best_effort_timestamp : src->pts;
    // With a start of 512 and a time base of 1/12800, timestamp 1536 becomes 1024/12800 = 0.08 s.
    // Without timestamps the fourth frame, index 3, falls at 0.12 s at 25 frames a second.
    frame.time = pts != AV_NOPTS_VALUE ? static_cast<double>(pts - d.startPts) * d.timeBase
                                       : static_cast<double>(m_decoded) * m_frameDuration;
    // Frames stamped before the track's start are shown at 0.
    frame.time = std::max(0.0, frame.time);
    frame.duration = m_frameDuration;
    m_lastFrameEnd = std::max(m_lastFrameEnd, frame.time + frame.duration);
    return true;
}

bool FfmpegVideoDecoder::Rewind(std::string& error) {
    Impl& d = *m_impl;
    // The backward flag picks a key frame at or before the start, where decoding can begin
    // cleanly.
    if (int rc = av_seek_frame(d.format, d.stream, d.startPts, AVSEEK_FLAG_BACKWARD); rc < 0) {
        error = "cannot go back to the start: " + AvError(rc);
        return false;
    }
    // Without the flush a drained codec would go on reporting the end and take no new packets.
    avcodec_flush_buffers(d.codec);
    d.draining = false;
    // Ended judges each lap by itself, so the count and the last frame's end start over.
    m_decoded = 0;
    m_lastFrameEnd = 0;
    return true;
}

}  // namespace engine

// The video module's entry (see VideoDecoder::Open): the only name it exports.
extern "C" __attribute__((visibility("default"))) engine::VideoDecoder* hall_open_video_decoder(
    std::vector<uint8_t>* bytes, int width, int height, std::string* error) {
    // A C name carries no parameter types, so a signature that drifted from the caller's type
    // would not be noticed at load time; this stops the build instead.
    static_assert(std::is_same_v<decltype(&hall_open_video_decoder), engine::OpenVideoDecoderFunction>);
    // The caller owns the returned decoder, or gets null with the reason in error. The bytes are
    // moved out of the caller's vector in either case.
    return engine::FfmpegVideoDecoder::Open(std::move(*bytes), width, height, *error).release();
}
