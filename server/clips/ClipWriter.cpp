/*
 * Encodes painted RGB frames into a complete video file held in memory, using FFmpeg. EncodeClip
 * sets up the muxer, encoder and scaler; then, frame by frame, it calls the painter, converts the
 * picture to YUV and sends it to the encoder, while Drain passes finished packets to the muxer.
 * The muxer writes through the callbacks of MemoryFile instead of to disk. Encoding owns the
 * FFmpeg objects, so an early return releases what was made so far. The caller's clip is replaced
 * only once the whole file is finished.
 */
#include "server/clips/ClipWriter.h"

#include <cstring>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace hall::server {
namespace {

constexpr int kIoBufferBytes = 64 * 1024;
constexpr int kMaxSide = 4096;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// A growing file in memory that the muxer may seek back into (to write the index at the end).
struct MemoryFile {
    std::string bytes;
    size_t position = 0;

    // FFmpeg 5 declares the written bytes non-const.
    static int Write(void* opaque, uint8_t* data, int size) {
        auto* self = static_cast<MemoryFile*>(opaque);
        const auto n = static_cast<size_t>(size);
        // Grows the file only when the write reaches past its end; after a seek back, existing
        // bytes are overwritten. With 100 bytes and position 90, a write of 20 makes the file 110
        // bytes long.
        if (self->position + n > self->bytes.size()) {
            self->bytes.resize(self->position + n);
        }
        std::memcpy(self->bytes.data() + self->position, data, n);
        self->position += n;
        return size;
    }

    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto* self = static_cast<MemoryFile*>(opaque);
        const auto size = static_cast<int64_t>(self->bytes.size());
        int64_t target = 0;
        // AVSEEK_FORCE is only a flag added to whence and is masked off. AVSEEK_SIZE asks for the
        // length and must not move the position.
        switch (whence & ~AVSEEK_FORCE) {
            case AVSEEK_SIZE:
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
        if (target < 0) {
            return AVERROR(EINVAL);
        }
        self->position = static_cast<size_t>(target);
        return target;
    }
};

// Everything one encoding holds, freed in the right order whatever step failed.
struct Encoding {
    MemoryFile file;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    AVStream* stream = nullptr;

    ~Encoding() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_free_context(format);
        // avformat_free_context leaves a custom I/O context alone, so it is freed here. The buffer
        // is taken from io->buffer because FFmpeg may have replaced the one first handed in.
        if (io != nullptr) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    // Hands every packet the encoder has ready to the muxer.
    int Drain() {
        while (true) {
            int rc = avcodec_receive_packet(codec, packet);
            // EAGAIN means the encoder wants another frame first, EOF that it has been fully
            // flushed; neither is an error.
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) {
                return 0;
            }
            if (rc < 0) {
                return rc;
            }
            // The muxer may change the stream's time base when the header is written, so times are
            // converted. At 25 frames a second and a stream base of 1/12800, frame 3 gets the time
            // 3 * 512 = 1536.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            rc = av_interleaved_write_frame(format, packet);
            if (rc < 0) {
                return rc;
            }
        }
    }
};

}  // namespace

bool EncodeClip(const ClipFormat& clipFormat, int frameCount, const FramePainter& paint, std::string& clip,
                std::string& error) {
    const int width = clipFormat.width;
    const int height = clipFormat.height;
    // YUV 4:2:0 stores colour at half the width and height, hence the even sizes.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || width % 2 != 0 ||
        height % 2 != 0 || clipFormat.framesPerSecond <= 0 || frameCount <= 0) {
        error = "clip size, rate or length out of range";
        return false;
    }
    const AVCodec* encoder = avcodec_find_encoder_by_name(clipFormat.codec.c_str());
    if (encoder == nullptr) {
        error = "no " + clipFormat.codec + " encoder";
        return false;
    }
    Encoding e;
    if (int rc = avformat_alloc_output_context2(&e.format, nullptr, clipFormat.container.c_str(), nullptr);
        rc < 0) {
        error = "no " + clipFormat.container + " container: " + AvError(rc);
        return false;
    }
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    e.io = buffer ? avio_alloc_context(buffer, kIoBufferBytes, 1, &e.file, nullptr, &MemoryFile::Write,
                                       &MemoryFile::Seek)
                  : nullptr;
    // If only the context failed, the buffer has no owner yet and is freed here; av_free accepts
    // null.
    if (e.io == nullptr) {
        av_free(buffer);
        error = "out of memory";
        return false;
    }
    e.format->pb = e.io;
    e.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    e.stream = avformat_new_stream(e.format, nullptr);
    e.codec = avcodec_alloc_context3(encoder);
    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    if (e.stream == nullptr || e.codec == nullptr || e.frame == nullptr || e.packet == nullptr) {
        error = "out of memory";
        return false;
    }
    e.codec->width = width;
    e.codec->height = height;
    e.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick per frame, so the frame index can serve as its timestamp below.
    e.codec->time_base = AVRational{1, clipFormat.framesPerSecond};
    e.codec->framerate = AVRational{clipFormat.framesPerSecond, 1};
    e.codec->gop_size = clipFormat.framesPerSecond;
    e.codec->max_b_frames = 0;
    // About 0.15 bits a pixel: a slow pan over a photo stays clean at a few hundred kilobytes.
    e.codec->bit_rate = static_cast<int64_t>(width) * height * clipFormat.framesPerSecond * 15 / 100;
    e.codec->thread_count = 1;
    // Has to be set before the encoder opens. Containers with this flag, mp4 among them, keep the
    // codec headers once in the file header instead of in the stream.
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER) {
        e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (std::strcmp(encoder->name, "libvpx") == 0) {
        av_opt_set(e.codec->priv_data, "deadline", "realtime", 0);
        av_opt_set_int(e.codec->priv_data, "cpu-used", 8, 0);
    }
    if (int rc = avcodec_open2(e.codec, encoder, nullptr); rc < 0) {
        error = "cannot open the " + clipFormat.codec + " encoder: " + AvError(rc);
        return false;
    }
    if (avcodec_parameters_from_context(e.stream->codecpar, e.codec) < 0) {
        error = "cannot describe the clip";
        return false;
    }
    e.stream->time_base = e.codec->time_base;
    e.stream->avg_frame_rate = e.codec->framerate;
    if (int rc = avformat_write_header(e.format, nullptr); rc < 0) {
        error = "cannot start the clip: " + AvError(rc);
        return false;
    }
    e.frame->format = AV_PIX_FMT_YUV420P;
    e.frame->width = width;
    e.frame->height = height;
    if (av_frame_get_buffer(e.frame, 0) < 0) {
        error = "out of memory";
        return false;
    }
    e.scaler = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P,
                              SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (e.scaler == nullptr) {
        error = "cannot convert the frames";
        return false;
    }
    // One picture serves all frames and is not cleared between them, so the painter finds the
    // previous frame in it and has to repaint whatever changed.
    RgbImage picture(width, height);
    for (int i = 0; i < frameCount; ++i) {
        paint(i, picture);
        // The encoder may still hold a reference to the last frame's buffer; in that case this
        // gives the frame a buffer of its own.
        if (av_frame_make_writable(e.frame) < 0) {
            error = "out of memory";
            return false;
        }
        const uint8_t* planes[1] = {picture.pixels.data()};
        const int strides[1] = {width * 3};
        sws_scale(e.scaler, planes, strides, 0, height, e.frame->data, e.frame->linesize);
        e.frame->pts = i;
        int rc = avcodec_send_frame(e.codec, e.frame);
        if (rc >= 0) {
            rc = e.Drain();
        }
        if (rc < 0) {
            error = "cannot encode a frame: " + AvError(rc);
            return false;
        }
    }
    // A null frame tells the encoder that no more input comes, so Drain can collect the packets it
    // still holds before the trailer is written.
    int rc = avcodec_send_frame(e.codec, nullptr);
    if (rc >= 0) {
        rc = e.Drain();
    }
    if (rc >= 0) {
        rc = av_write_trailer(e.format);
    }
    if (rc < 0) {
        error = "cannot finish the clip: " + AvError(rc);
        return false;
    }
    // Bytes may still sit in the I/O buffer; they have to reach the file before its contents are
    // moved out.
    avio_flush(e.io);
    clip = std::move(e.file.bytes);
    return true;
}

}  // namespace hall::server
