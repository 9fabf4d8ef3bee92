// Picture hosting (served resized on request), the development upload, face checks and moving pictures.
#include <charconv>
#include <chrono>
#include <memory>

#include "server/handlers/Common.h"
#include "server/handlers/RegisterRoutes.h"
#include "server/http/Query.h"
#include "server/http/Reply.h"
#include "server/http/RequestError.h"
#include "server/http/Routes.h"
#include "server/pictures/FaceCheck.h"
#include "server/pictures/MovingPicture.h"

namespace hall::server {

namespace {

constexpr int kMaxResizeSide = 4096;

// Reads one side such as "h_100" with prefix "h_" as 100. The whole rest must be a number from 1
// to kMaxResizeSide, so "h_", "h_0", "h_10px" and "h_5000" all give nothing.
std::optional<int> SideValue(std::string_view part, std::string_view prefix) {
    if (part.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    part.remove_prefix(prefix.size());
    int value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops quietly at the first character that is not a digit, so the end pointer has
    // to be compared to refuse trailing text.
    if (ec != std::errc() || end != part.data() + part.size() || part.empty() || value < 1 ||
        value > kMaxResizeSide) {
        return std::nullopt;
    }
    return value;
}

// "image/resize,m_lfit,h_100,w_150" → (100, 150); nothing when it asks for something else.
std::optional<std::pair<int, int>> ParseResize(std::string_view process) {
    constexpr std::string_view kPrefix = "image/resize,m_lfit,";
    if (process.substr(0, kPrefix.size()) != kPrefix) {
        return std::nullopt;
    }
    process.remove_prefix(kPrefix.size());
    // The split is at the first comma and the order is fixed, height before width. A further
    // option after the width stays in the second part and fails in SideValue.
    std::size_t comma = process.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    auto h = SideValue(process.substr(0, comma), "h_");
    auto w = SideValue(process.substr(comma + 1), "w_");
    if (!h || !w) {
        return std::nullopt;
    }
    return std::pair{*h, *w};
}

// A decoded picture within the bounds, or a RequestError: the decode waits briefly for room among
// the ones running.
RgbImage DecodeWithin(ServerContext& ctx, const StoredPicture& picture) {
    // Room is asked for in pixels, widened to 64 bits before the multiplication. The ticket is a
    // local of this function, so it is held until the decode is over; resizing and encoding by the
    // caller happen after that.
    auto ticket = ctx.pictures.Decodes().Enter(static_cast<std::int64_t>(picture.width) * picture.height,
                                               std::chrono::seconds(2));
    if (!ticket) {
        throw RequestError(503, "服务器繁忙，请稍后再试");
    }
    auto decoded = DecodePicture(picture.data, ctx.limits.pictureMaxPixels);
    if (!decoded) {
        throw RequestError(kCodeBadRequest, "图片无法读取");
    }
    return std::move(*decoded);
}

// Gives the picture's bytes as stored, or fitted into size, which is height then width. Null means
// no such picture; a decode that is refused or fails comes out as the RequestError from
// DecodeWithin.
std::shared_ptr<const Rendition> RenderPicture(ServerContext& ctx, std::int64_t id,
                                               std::optional<std::pair<int, int>> size) {
    auto picture = ctx.pictures.Load(id);
    if (!picture) {
        return nullptr;
    }
    auto rendition = std::make_shared<Rendition>();
    rendition->mime = picture->mime;
    // A moving picture is never resized; the caller refuses the request.
    if (!size || picture->mime == kMovingPictureMime ||
        (picture->height <= size->first && picture->width <= size->second)) {
        // Pictures are never enlarged: one 80 high and 120 wide asked for within (100, 150) goes
        // out with its stored bytes, without a decode. The bytes are moved, so picture->data must
        // not be read after this.
        rendition->data = std::move(picture->data);
        return rendition;
    }
    RgbImage fitted = FitInside(DecodeWithin(ctx, *picture), size->first, size->second);
    // The encoder has to agree with the mime type copied above: PNG stays PNG, anything else that
    // gets here is written as JPEG.
    rendition->data = picture->mime == "image/png" ? EncodePng(fitted) : EncodeJpeg(fitted, 90);
    return rendition;
}

// Resolves the id, reads the wanted size, then answers from the cache or renders and caches.
// Failures are written to the response as plain HTTP statuses, and only a successful rendition
// reaches the cache and the caching header.
void ServePicture(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    auto id = ctx.pictures.Resolve(req.matches[1].str());
    if (!id) {
        res.status = 404;
        return;
    }
    std::optional<std::pair<int, int>> size;
    if (req.has_param("x-oss-process")) {
        // A parameter that is present but not understood is refused rather than ignored, so the
        // client does not get a full-size picture it did not ask for.
        size = ParseResize(req.get_param_value("x-oss-process"));
        if (!size) {
            res.status = 400;
            res.set_content("unsupported x-oss-process", "text/plain");
            return;
        }
    }
    // The key is built from the resolved number, so both forms of a picture's address share one
    // entry. Picture 12 is cached as "12", and fitted into height 100 and width 150 as
    // "12/100x150".
    std::string key = std::to_string(*id);
    if (size) {
        key += "/" + std::to_string(size->first) + "x" + std::to_string(size->second);
    }
    auto rendition = ctx.pictures.Cache().Find(key);
    if (!rendition) {
        try {
            rendition = RenderPicture(ctx, *id, size);
        } catch (const RequestError& error) {
            // Busy: try again shortly; too large or unreadable: not a picture this server decodes.
            res.status = error.Code() == 503 ? 503 : 415;
            if (res.status == 503) {
                res.set_header("Retry-After", "1");
            }
            res.set_content(error.what(), "text/plain; charset=utf-8");
            return;
        }
        if (!rendition) {
            res.status = 404;
            return;
        }
        // Has to come before Put: the refused key is then never cached, and a cache hit needs no
        // such check.
        if (size && rendition->mime == kMovingPictureMime) {
            res.status = 400;
            res.set_content("unsupported x-oss-process", "text/plain");
            return;
        }
        ctx.pictures.Cache().Put(key, rendition);
    }
    res.set_header("Cache-Control", "public, max-age=86400");
    res.set_content(rendition->data, rendition->mime.c_str());
}

// Stores the picture and answers with its URL. Size in bytes is checked before the content is
// looked at, and the kind of picture is judged from the bytes, not from a type the client
// declares.
void Upload(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    // Either the raw picture as the body, or the first file of a multipart form.
    const std::string* bytes = &req.body;
    // The pointer avoids copying the upload. The form's files are kept ordered by field name, so
    // with several files the first is the one with the lowest name, not the one sent first.
    if (req.is_multipart_form_data() && !req.files.empty()) {
        bytes = &req.files.begin()->second.content;
    }
    if (bytes->size() > ctx.limits.uploadMaxBytes) {
        throw RequestError(413,
                           "图片不能超过" + std::to_string(ctx.limits.uploadMaxBytes / (1024 * 1024)) + "MB");
    }
    auto info = SniffPicture(*bytes, ctx.limits.pictureMaxSide, ctx.limits.pictureMaxPixels);
    if (!info) {
        throw BadRequest("只能上传PNG或JPEG图片");
    }
    std::int64_t id = ctx.pictures.Store(*bytes, *info, viewer.userId, ctx.NowSeconds());
    SendOk(res, ctx, ctx.PictureUrl(id), "上传成功");
}

// A photo has no access rule of its own: the viewer must have access to the tablet it belongs to.
// FaceDetect and Generate both go through here before they touch the picture.
PhotoRow RequirePhoto(ServerContext& ctx, const Viewer& viewer, std::int64_t imageId) {
    auto photo = ctx.store.movingPictures.Photo(imageId);
    if (!photo) {
        throw NotFound("图片不存在");
    }
    RequireTablet(ctx, viewer, photo->tabletId);
    return *photo;
}

// Finds one image among its tablet's records, so the answer has the same shape as in the tablet
// lists. Ids are text in those records, hence the comparison as text.
ImgInfo ImageRecord(ServerContext& ctx, std::int64_t tabletId, std::int64_t imageId) {
    for (ImgInfo& image : TabletImages(ctx, tabletId)) {
        if (image.imageId == std::to_string(imageId)) {
            return image;
        }
    }
    throw NotFound("图片不存在");
}

// Runs the face check once per photo and stores the result; later calls only return the record. If
// DecodeWithin throws, for instance because the server is busy, nothing is marked and the next
// call checks again.
void FaceDetect(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                const Viewer& viewer) {
    std::int64_t imageId = RequireId(req, "imageId");
    PhotoRow ref = RequirePhoto(ctx, viewer, imageId);
    if (!ref.faceDetected) {
        bool able = false;
        if (auto picture = ctx.pictures.Load(ref.pictureId); picture && ref.type == 1) {
            able = LooksLikePortrait(DecodeWithin(ctx, *picture));
        }
        // A picture that cannot be loaded, or a photo whose type is not 1, is also marked as
        // checked, with able left false.
        ctx.store.movingPictures.MarkFaceChecked(imageId, able);
    }
    // Read again from the store, because ref was taken before the mark was written.
    SendOk(res, ctx, ImageRecord(ctx, ref.tabletId, imageId));
}

struct DynamicPrice {
    int cost = 0;
    bool first = false;
    std::int64_t balance = 0;
};

// The first-use price holds as long as the user has not used a moving picture; after that the
// regular price applies. UseInfo shows this price and Generate compares it with the balance.
DynamicPrice PriceFor(ServerContext& ctx, const Viewer& viewer) {
    MovingPictureUse use = ctx.store.users.MovingPictures(viewer.userId);
    DynamicPrice price;
    price.first = !use.used;
    price.balance = use.balance;
    price.cost = price.first ? ctx.limits.dynamicPictureFirstCost : ctx.limits.dynamicPictureCost;
    return price;
}

void UseInfo(ServerContext& ctx, const httplib::Request&, httplib::Response& res, const Viewer& viewer) {
    DynamicPrice price = PriceFor(ctx, viewer);
    PictureUseInfo info;
    info.cost = price.cost;
    // The regular price in either case, so a client can show it beside a lower first price.
    info.originalCost = ctx.limits.dynamicPictureCost;
    info.balance = static_cast<int32_t>(price.balance);
    info.description = "请选择五官清晰的正面照片，生成后可在相册中播放";
    info.buttonText = "立即生成";
    info.isFist = price.first;
    SendOk(res, ctx, info);
}

// Refuses what it can cheaply, renders the clip, then places the order. The state and balance
// checks before the render only save work: both can change meanwhile, so the outcome of Order is
// what counts.
void Generate(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t imageId = RequireId(req, "imageId");
    PhotoRow ref = RequirePhoto(ctx, viewer, imageId);
    // FaceDetect must have run for this photo and found it able before a clip can be ordered.
    if (ref.type != 1 || !ref.faceDetected || !ref.canDynamic) {
        throw BadRequest("该照片不能生成动态照片");
    }
    if (ref.status == 1) {
        throw BadRequest("正在生成中，请等待");
    }
    if (DynamicPrice price = PriceFor(ctx, viewer); price.balance < price.cost) {
        throw RequestError(kCodeShortBalance, "思念币余额不足，请先充值");
    }
    // Rendered before anything is charged and outside the lock: other requests go on meanwhile.
    std::optional<MovingPictureClip> clip;
    std::string renderError;
    // Without a renderer the photo stays empty, so the request ends in the same failure as a
    // render that gives no clip, before any order is placed.
    auto photo = ctx.renderMovingPicture ? ctx.pictures.Load(ref.pictureId) : std::nullopt;
    if (photo) {
        // Within the server's decode budget, like every other decode of a stored picture.
        clip = ctx.renderMovingPicture(DecodeWithin(ctx, *photo), renderError);
    }
    if (!clip) {
        throw BadRequest("动态照片生成失败");
    }
    MovingPictureOrder order;
    order.imageId = imageId;
    order.userId = viewer.userId;
    // Both prices go to the store instead of the one PriceFor gave, as that choice was made before
    // the render.
    order.firstCost = ctx.limits.dynamicPictureFirstCost;
    order.cost = ctx.limits.dynamicPictureCost;
    // Both terms are milliseconds, unlike the seconds used for stored times elsewhere in these
    // handlers.
    order.doneAtMs = ctx.nowMs() + ctx.limits.dynamicPictureDelayMs;
    // The charge, the order and its clip commit together; another order for this photo may have
    // been placed while the clip was rendered.
    const OrderOutcome outcome = ctx.store.movingPictures.Order(order, [&] {
        return ctx.pictures.Store(clip->bytes, PictureInfo{kMovingPictureMime, clip->width, clip->height},
                                  viewer.userId, ctx.NowSeconds());
    });
    if (outcome == OrderOutcome::AlreadyMaking) {
        throw BadRequest("正在生成中，请等待");
    }
    if (outcome == OrderOutcome::ShortBalance) {
        throw RequestError(kCodeShortBalance, "思念币余额不足，请先充值");
    }
    SendOk(res, ctx, std::string("正在生成中"), "正在生成中");
}

}  // namespace

// Pictures are served through Guarded, whose handler gets no viewer, while the other routes need
// one. The 18-digit limit on plain numbers keeps them within 64 bits. The upload route does not
// exist at all unless devEndpoints is set.
void RegisterPictureRoutes(Router& http, ServerContext& ctx) {
    // A public id, or the number of a picture a stored record held before there were public ids.
    http.Get(R"(/pictures/([0-9a-f]{32}|[0-9]{1,18}))", Guarded(ctx, ServePicture));
    if (ctx.devEndpoints) {
        http.Post("/dev/upload", WithViewer(ctx, Upload));
    }
    http.Post("/game/dynamic/picture/face/detect", WithViewer(ctx, FaceDetect));
    http.Get("/game/dynamic/picture/use/info", WithViewer(ctx, UseInfo));
    http.Post("/game/dynamic/picture/generate", WithViewer(ctx, Generate));
}

}  // namespace hall::server
