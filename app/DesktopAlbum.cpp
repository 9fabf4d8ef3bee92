/*
 * Sends pictures from a folder to the backend one at a time and reports the resulting addresses as
 * one batch. Pick and TakePhoto both pass through CanTake, choose files with Pictures and hand
 * them to Upload, which fills the queue. From there UploadNext and the answer callback take turns:
 * an answer starts the next usable file, and once the queue is empty Finish calls the caller back.
 * A pending request or a filled queue counts as busy, which keeps a second batch from overwriting
 * the first one's state.
 */
#include "app/DesktopAlbum.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

namespace hall::app {
namespace {

// The picture kind by its first bytes; empty for anything else.
std::string PictureType(const std::string& bytes) {
    static const std::string kPng("\x89PNG\r\n\x1a\n", 8);
    // compare clips the range to the text's length, so input shorter than eight bytes simply does
    // not match.
    if (bytes.compare(0, kPng.size(), kPng) == 0) {
        return "image/png";
    }
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0) {
        return "image/jpeg";
    }
    return "";
}

std::string ReadHead(const std::filesystem::path& file, size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    std::string head(bytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(bytes));
    // A short file makes read fail, yet gcount still tells how much arrived: a 5-byte file gives 5
    // characters, one that did not open gives none.
    head.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return head;
}

}  // namespace

DesktopAlbum::DesktopAlbum(engine::HttpClient& http, const BackendAccess& access,
                           std::filesystem::path folder, Notify notify)
    : m_http(http), m_access(access), m_folder(std::move(folder)), m_notify(std::move(notify)) {}

DesktopAlbum::~DesktopAlbum() {
    // The answer callback holds this, so a request still under way is cancelled before the members
    // go.
    if (m_request != 0) {
        m_http.Cancel(m_request);
    }
}

bool DesktopAlbum::CanTake(int count) {
    if (Busy()) {
        m_notify("照片正在上传，请稍候");
        return false;
    }
    if (m_folder.empty()) {
        m_notify("没有照片文件夹：用 --photos DIR 指定");
        return false;
    }
    if (count <= 0) {
        m_notify("照片数量已满");
        return false;
    }
    return true;
}

void DesktopAlbum::Pick(int count, Done done) {
    if (CanTake(count)) {
        Upload(Pictures(count), std::move(done));
    }
}

void DesktopAlbum::TakePhoto(Done done) {
    if (!CanTake(1)) {
        return;
    }
    // The whole list is needed, without a limit, because the next picture may be anywhere in it.
    const auto all = Pictures(std::numeric_limits<int>::max());
    // m_lastShot starts empty, so the first shot is the first picture. With a.png, b.png and c.png
    // and b.png taken last, this finds c.png; the time after, nothing is greater and the search
    // wraps to a.png.
    auto next = std::find_if(all.begin(), all.end(),
                             [this](const auto& file) { return file.filename().string() > m_lastShot; });
    if (next == all.end()) {
        next = all.begin();
    }
    // Still at the end after wrapping means there are no pictures at all; the empty list makes
    // Upload tell the user.
    if (next == all.end()) {
        Upload({}, std::move(done));
        return;
    }
    // Remembered before the upload, so a picture that fails is not tried again on the next shot.
    m_lastShot = next->filename().string();
    Upload({*next}, std::move(done));
}

void DesktopAlbum::Upload(std::vector<std::filesystem::path> files, Done done) {
    if (files.empty()) {
        m_notify("照片文件夹里没有 PNG 或 JPEG 图片：" + m_folder.string());
        return;
    }
    m_queue = std::move(files);
    m_urls.clear();
    m_done = std::move(done);
    UploadNext();
}

std::vector<std::filesystem::path> DesktopAlbum::Pictures(int count) const {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // A folder that cannot be opened ends the loop at once through ec and yields an empty list.
    // The directory's own order is unspecified, hence the sort below.
    for (std::filesystem::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    std::vector<std::filesystem::path> pictures;
    for (const auto& file : files) {
        if (static_cast<int>(pictures.size()) == count) {
            break;
        }
        if (!PictureType(ReadHead(file, 8)).empty()) {
            pictures.push_back(file);
        }
    }
    return pictures;
}

void DesktopAlbum::UploadNext() {
    while (!m_queue.empty()) {
        std::filesystem::path file = m_queue.front();
        m_queue.erase(m_queue.begin());
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        // A file of exactly 8 MiB (8388608 bytes) still passes. A skipped file does not end the
        // batch; the loop goes on to the next one.
        if (ec || size > kMaxPictureBytes) {
            m_notify("照片太大或无法读取：" + file.filename().string());
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Checked again on the full content, as the file may have changed since Pictures read its
        // head; the result is also sent as the content type.
        const std::string type = PictureType(bytes);
        if (type.empty()) {
            m_notify("照片无法读取：" + file.filename().string());
            continue;
        }
        m_request = PostToBackend(m_http, m_access, "/dev/upload", std::move(bytes), type,
                                  [this, name = file.filename().string()](EnvelopeAnswer answer) {
                                      // Cleared before UploadNext, which stores the id of the
                                      // following request here. A failed picture is only left out:
                                      // if the second of three fails, the caller gets the first
                                      // and third addresses, in that order.
                                      m_request = 0;
                                      if (answer.success && !answer.result.empty()) {
                                          m_urls.push_back(answer.result);
                                      } else {
                                          m_notify("照片上传失败（" + name + "）：" + answer.message);
                                      }
                                      UploadNext();
                                  });
        return;
    }
    Finish();
}

void DesktopAlbum::Finish() {
    Done done = std::move(m_done);
    m_done = nullptr;
    if (!m_urls.empty() && done) {
        done(m_urls);
    }
}

}  // namespace hall::app
