/*
 * Declares a decoder that turns a clip held in memory into scaled frames, one for each Next, with
 * Rewind for another lap. Objects are made by Open, which returns null and fills error on failure,
 * and FFmpeg's types stay hidden behind Impl.
 */
#pragma once

#include <memory>

#include "engine/video/VideoDecoder.h"

namespace engine {

// The decoder on FFmpeg, built into the video module only.
class FfmpegVideoDecoder final : public VideoDecoder {
public:
    static std::unique_ptr<FfmpegVideoDecoder> Open(std::vector<uint8_t> bytes, int width, int height,
                                                    std::string& error);
    // Defined in the source file, because unique_ptr needs the complete Impl to delete it.
    ~FfmpegVideoDecoder() override;
    FfmpegVideoDecoder(const FfmpegVideoDecoder&) = delete;
    FfmpegVideoDecoder& operator=(const FfmpegVideoDecoder&) = delete;

    Result Next(VideoFrame& frame, std::string& error) override;
    bool Rewind(std::string& error) override;
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    int SourceWidth() const override;
    int SourceHeight() const override;
    double DurationSeconds() const override { return m_duration; }
    double FrameDuration() const override { return m_frameDuration; }
    int64_t FramesDecoded() const override { return m_decoded; }

private:
    struct Impl;
    explicit FfmpegVideoDecoder(std::unique_ptr<Impl> impl);
    bool Convert(VideoFrame& frame, std::string& error);
    Result Ended(std::string& error) const;

    std::unique_ptr<Impl> m_impl;
    int m_width = 0;
    int m_height = 0;
    double m_duration = 0;
    double m_frameDuration = 0;
    // Counts the frames of the current lap; Rewind sets it back to 0.
    int64_t m_decoded = 0;
    double m_lastFrameEnd = 0;
};

}  // namespace engine
