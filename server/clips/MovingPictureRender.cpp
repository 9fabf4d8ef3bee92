/*
 * Turns a still photo into a short clip that zooms slowly from the whole picture towards the face.
 * The size and the focus point are settled first, then EncodeClip receives a painter that crops
 * and scales one frame for a given index. The painter keeps one swscale context across frames and
 * reports failure through a flag, because it has no return value. The exported C function at the
 * end wraps the same renderer for a caller that loads it as a module.
 */
#include "server/clips/MovingPictureRender.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

extern "C" {
#include <libswscale/swscale.h>
}

#include "server/clips/ClipWriter.h"
#include "server/pictures/FaceCheck.h"

namespace hall::server {
namespace {

constexpr int kMinSide = 16;
// How far the zoom goes in: the last frame shows 1 / kZoom of the photo's width.
constexpr double kZoom = 1.35;

// Eases in and out: 0 gives 0, 0.25 gives about 0.16, 0.5 gives 0.5 and 1 gives 1, so the zoom
// starts and stops without a jerk.
double Ease(double t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

std::optional<MovingPictureClip> RenderMovingPicture(const RgbImage& original, std::string& error) {
    if (original.width < kMinSide || original.height < kMinSide) {
        error = "the photo is too small for a moving picture";
        return std::nullopt;
    }
    const std::pair<int, int> size = MovingPictureSize(original.width, original.height);
    const int width = size.first;  // named copies: the painter below captures them
    const int height = size.second;
    // Twice the clip's size is detail enough for the zoom; a camera's 8000-pixel photo scaled down
    // once keeps a hundred frames from each reading all of it.
    const RgbImage reduced = original.width > 2 * width || original.height > 2 * height
                                 ? FitInside(original, 2 * height, 2 * width)
                                 : RgbImage{};
    const RgbImage& photo = reduced.width > 0 ? reduced : original;
    // Searched in the same image the crops are cut from, so the coordinates need no conversion.
    // Without a find, the zoom stays on the middle.
    const SkinCentre face = FindSkinCentre(photo).value_or(SkinCentre{photo.width / 2.0, photo.height / 2.0});
    const int frames = static_cast<int>(kMovingPictureFps * kMovingPictureSeconds);

    SwsContext* scaler = nullptr;
    bool scaled = true;
    const auto paint = [&](int index, RgbImage& frame) {
        // Runs from exactly 0 on the first frame to 1 on the last; the division needs at least two
        // frames.
        const double t = Ease(static_cast<double>(index) / (frames - 1));
        const double zoom = 1 + (kZoom - 1) * t;
        const int cropW = std::min(photo.width, static_cast<int>(std::lround(photo.width / zoom)));
        const int cropH = std::min(photo.height, static_cast<int>(std::lround(photo.height / zoom)));
        const double centreX = photo.width / 2.0 + (face.x - photo.width / 2.0) * t;
        const double centreY = photo.height / 2.0 + (face.y - photo.height / 2.0) * t;
        // Keeps the crop inside the photo. With a width of 1000, a face at 900 and a last crop of
        // 741, the left edge would be 530 and is held at 259.
        const int x =
            std::clamp(static_cast<int>(std::lround(centreX - cropW / 2.0)), 0, photo.width - cropW);
        const int y =
            std::clamp(static_cast<int>(std::lround(centreY - cropH / 2.0)), 0, photo.height - cropH);
        // Crop sizes change along the zoom: the call reuses the context while they match and
        // otherwise replaces it, so the returned pointer must be kept.
        scaler = sws_getCachedContext(scaler, cropW, cropH, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_RGB24,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (scaler == nullptr) {
            scaled = false;
            return;
        }
        // Points at the crop's top left pixel, three bytes each; the stride stays that of the full
        // photo row, so nothing is copied to crop.
        const uint8_t* src[1] = {photo.pixels.data() + (static_cast<size_t>(y) * photo.width + x) * 3};
        const int srcStride[1] = {photo.width * 3};
        uint8_t* dst[1] = {frame.pixels.data()};
        const int dstStride[1] = {width * 3};
        sws_scale(scaler, src, srcStride, 0, cropH, dst, dstStride);
    };
    ClipFormat format;
    format.width = width;
    format.height = height;
    format.framesPerSecond = kMovingPictureFps;
    MovingPictureClip clip;
    const bool encoded = EncodeClip(format, frames, paint, clip.bytes, error);
    sws_freeContext(scaler);
    // Tested before the encoder's result, since the encoder cannot tell that a frame was left
    // unpainted.
    if (!scaled) {
        error = "cannot scale the photo";
        return std::nullopt;
    }
    if (!encoded) {
        return std::nullopt;
    }
    clip.width = width;
    clip.height = height;
    return clip;
}

}  // namespace hall::server

// The video module's entry for the same (see RenderMovingPictureFunction).
extern "C" __attribute__((visibility("default"))) bool hall_render_moving_picture(
    const hall::server::RgbImage* photo, hall::server::MovingPictureClip* clip, std::string* error) {
    static_assert(
        std::is_same_v<decltype(&hall_render_moving_picture), hall::server::RenderMovingPictureFunction>);
    // The pointers must not be null; the clip is written only on success.
    auto made = hall::server::RenderMovingPicture(*photo, *error);
    if (made) {
        *clip = std::move(*made);
    }
    return made.has_value();
}
