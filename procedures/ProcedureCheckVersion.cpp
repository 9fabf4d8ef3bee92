/*
 * Requests the latest version record for this platform, sets the download prefix from it and
 * compares the resource version with the local list. OnWebRequestSuccess does this work and raises
 * the completion flag, on which OnUpdate moves to ProcedureUpdateVersion or
 * ProcedureVerifyResources. The fields of the version list travel to ProcedureUpdateVersion
 * through named data slots. An answer that is empty or cannot be parsed leaves the flag down, so
 * start-up stays in this procedure.
 */
#include "procedures/ProcedureCheckVersion.h"

#include <algorithm>
#include <any>

#include "backend/HallApi.h"
#include "backend/records/JsonMapping.h"
#include "bridge/ToastText.h"
#include "core/GameEntry.h"
#include "engine/base/BaseService.h"
#include "engine/base/UserData.h"
#include "engine/net/WebRequestEvents.h"
#include "engine/net/WebRequestService.h"
#include "engine/resource/ResourceUpdateManager.h"
#include "procedures/ProcedureUpdateVersion.h"
#include "procedures/ProcedureVerifyResources.h"
#include "procedures/StartupPlatform.h"

namespace hall {
namespace {

// Replaces each occurrence from left to right and resumes the search behind the inserted text, so
// a replacement that contains the searched text is not expanded again. The searched text must not
// be empty, or the loop might never end. For example, "a/{0}/b" with "{0}" replaced by "12" gives
// "a/12/b", and the search goes on at index 4.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

}  // namespace

void ProcedureCheckVersion::OnEnter(engine::ProcedureManager&) {
    // A fresh record and lowered flags keep an earlier visit from deciding this one.
    m_VersionInfo = VersionInfo{};
    m_CheckVersionComplete = false;
    m_NeedUpdateVersion = false;
    auto& events = GameEntry::Event();
    m_subscriptions.emplace_back(events, engine::WebRequestSuccessEventArgs::EventID(),
                                 [this](const void*, const engine::GameEventArgs& e) {
                                     const auto& args =
                                         static_cast<const engine::WebRequestSuccessEventArgs&>(e);
                                     // The request is tagged with this object, so answers to other
                                     // web requests are passed over.
                                     if (engine::IsUserData(args.UserData, this)) {
                                         OnWebRequestSuccess(args.Bytes);
                                     }
                                 });
    m_subscriptions.emplace_back(events, engine::WebRequestFailureEventArgs::EventID(),
                                 [this](const void*, const engine::GameEventArgs& e) {
                                     const auto& args =
                                         static_cast<const engine::WebRequestFailureEventArgs&>(e);
                                     if (engine::IsUserData(args.UserData, this)) {
                                         ToastText("检查版本出错,错误信息" + args.ErrorMessage);
                                     }
                                 });
    // The version check needs no token: it goes through the pooled service, not XWebRequest.
    GameEntry::WebRequest().AddWebRequest(api::VersionLatest(GetPlatformPath()).url,
                                          engine::UserDataOf(this));
}

void ProcedureCheckVersion::OnWebRequestSuccess(const std::vector<uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    if (text.empty()) {
        return;
    }
    auto root = DealJson<VersionInfoRoot>(text);
    if (!root) {
        ToastText("更新文件转换失败");
        return;
    }
    // A refusal by the backend shows its message but still completes the check. The update flag is
    // still false here, so OnUpdate goes on to ProcedureVerifyResources without a new prefix.
    if (!root->success) {
        ToastText(root->message);
        m_CheckVersionComplete = true;
        return;
    }
    m_VersionInfo = root->result;
    if (m_VersionInfo.latestGameVersion.empty()) {
        ToastText("更新文件转换失败");
        return;
    }
    // The prefix is a template in which {0} stands for the version text and {1} for the platform
    // path.
    std::string prefix = ReplaceAll(m_VersionInfo.updatePrefixUri, "{0}", GetVersion(m_VersionInfo));
    prefix = ReplaceAll(prefix, "{1}", GetPlatformPath());
    // Done after both replacements, so that backslashes in the inserted values become slashes too.
    std::replace(prefix.begin(), prefix.end(), '\\', '/');
    auto& resources = GameEntry::ResourceUpdate();
    resources.SetUpdatePrefixUri(prefix);
    m_NeedUpdateVersion = resources.CheckVersionList(m_VersionInfo.internalResourceVersion) ==
                          engine::CheckVersionListResult::NeedUpdateVersion;
    // On mobile data this toast is left out; ProcedureUpdateResources puts its own question to the
    // user there, with the download size.
    if (m_NeedUpdateVersion && !GameEntry::Base().IsOnMobileData()) {
        ToastText("需要更新资源文件");
    }
    m_CheckVersionComplete = true;
}

void ProcedureCheckVersion::OnUpdate(engine::ProcedureManager& procedures, const engine::FrameTime&) {
    if (!m_CheckVersionComplete) {
        return;
    }
    if (m_NeedUpdateVersion) {
        // ProcedureUpdateVersion takes these four slots by the same names in its OnEnter, so a
        // name changed here must change there too, or the value is read as 0.
        procedures.SetData("VersionListLength", m_VersionInfo.versionListLength);
        procedures.SetData("VersionListHashCode", m_VersionInfo.versionListHashCode);
        procedures.SetData("VersionListCompressedLength", m_VersionInfo.versionListCompressedLength);
        procedures.SetData("VersionListCompressedHashCode", m_VersionInfo.versionListCompressedHashCode);
        procedures.ChangeState<ProcedureUpdateVersion>();
    } else {
        procedures.ChangeState<ProcedureVerifyResources>();
    }
}

void ProcedureCheckVersion::OnLeave(engine::ProcedureManager&, bool) {
    m_subscriptions.clear();
}

}  // namespace hall
