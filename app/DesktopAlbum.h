#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/DevBackendCall.h"

namespace hall::app {

// The desktop stand-in for the phone's album and camera: it takes pictures (PNG or JPEG, told by
// their content) from one folder in name order, uploads them one after the other to the reference
// backend, and hands over their addresses in that order. The album picks from the first picture on;
// the camera takes the next picture after the one it took last, as a new photo each time.
class DesktopAlbum {
public:
    // The reference backend takes no more than this per picture.
    static constexpr std::uintmax_t kMaxPictureBytes = 8u * 1024 * 1024;

    using Done = std::function<void(const std::vector<std::string>& urls)>;
    using Notify = std::function<void(const std::string& text)>;

    DesktopAlbum(engine::HttpClient& http, const BackendAccess& access, std::filesystem::path folder,
                 Notify notify);
    ~DesktopAlbum();
    DesktopAlbum(const DesktopAlbum&) = delete;
    DesktopAlbum& operator=(const DesktopAlbum&) = delete;

    // Takes up to `count` pictures; `done` hears the addresses of those uploaded, unless none was.
    // What goes wrong is told through `notify`.
    void Pick(int count, Done done);
    // One picture: the first whose name comes after the camera's last one, round again after the
    // last picture of the folder.
    void TakePhoto(Done done);
    bool Busy() const { return m_request != 0 || !m_queue.empty(); }

private:
    // Tells the user why nothing can be taken now; false then.
    bool CanTake(int count);
    std::vector<std::filesystem::path> Pictures(int count) const;
    void Upload(std::vector<std::filesystem::path> files, Done done);
    void UploadNext();
    void Finish();

    engine::HttpClient& m_http;
    const BackendAccess& m_access;
    std::filesystem::path m_folder;
    Notify m_notify;
    std::vector<std::filesystem::path> m_queue;
    std::vector<std::string> m_urls;
    std::string m_lastShot;  // the file name the camera took last
    Done m_done;
    engine::HttpClient::RequestId m_request = 0;
};

}  // namespace hall::app
