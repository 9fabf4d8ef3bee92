#pragma once

#include <memory>
#include <string>

#include "backend/records/WishRecords.h"
#include "core/CallBack.h"
#include "ui/XUIItemBase.h"

namespace engine {
class CanvasGroup;
class Image;
struct Sprite;
}  // namespace engine

namespace hall {

class Text_Link;
class WorshipListShow;

// One line of the worship feed: the message markup in a link label, a background by whose message it
// is, and the fades of the ticker. A tap on the user name opens that user's card, a tap on the tablet
// names enters worship at that group tablet.
class WorshipGrid : public XUIItemBase {
public:
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kScaleTime = 0.3f;

    void Init(engine::Node& parent, const std::any& userData) override;
    void SetWorshipListShow(WorshipListShow* worshipListShow) { worshipPar = worshipListShow; }
    // Shows the record at once.
    void NormalShow(const WorshipMessageRecordsItem& record);
    // Shows the record fading and growing in.
    void Show(const WorshipMessageRecordsItem& record);
    // Show, then moves the line below its siblings.
    void ShowTxt(const WorshipMessageRecordsItem& record);
    void SetTex(std::shared_ptr<const engine::Sprite> spr);
    void Hide(CallBack<> callBack);
    void DealTextClick(const std::string& state);
    void OnGroupTabletWorship(const std::string& groupTabletId);
    void OnDestroy() override;

    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Image* img = nullptr;
    Text_Link* txtShow = nullptr;
    WorshipListShow* worshipPar = nullptr;
    WorshipMessageRecordsItem cMsgRecodrsItem;
    bool isShow = false;

private:
    void Fade(float from, float to, CallBack<> callBack);
};

}  // namespace hall
