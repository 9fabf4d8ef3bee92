#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/records/WishRecords.h"
#include "engine/base/Routine.h"
#include "engine/events/EventBus.h"
#include "screens/worship/WorshipTicker.h"
#include "ui/XUIItemBase.h"

namespace engine {
class Button;
class FieldReader;
class Node;
class PrefabAsset;
struct Sprite;
}  // namespace engine

namespace hall {

class ScrollviewListener;
class WorshipGrid;

// The worship feed of the main hall screen: a ticker that fades the page's messages in on four
// lines every 3 seconds, and a full list paged ten at a time as the user pulls past its bottom.
// A click outside the links switches between the two.
class WorshipListShow : public XUIItemBase {
public:
    static constexpr float kForSeconds = 3;

    // Layout fields: the two line backgrounds (asset keys of pictures: others', own) and the line
    // template (asset key of a prefab).
    static void ReadFields(WorshipListShow& w, engine::FieldReader& f);

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(const std::any& userData) override;

    void RefreshMsg();
    void FullRefreshMsg();
    void OnBtnLitle();
    void OnBtnFull();
    void OnTextClick(const std::string& name);
    WorshipGrid* GetWorshipGrid(int index);
    WorshipGrid* CreateNewWorshipGrid();
    // One beat of the ticker; ShowGrid runs it every forSeconds.
    void ShowNextLine();
    void OnDestroy() override;

    std::vector<std::string> sprKeys;
    std::vector<std::shared_ptr<const engine::Sprite>> sprs;
    std::string gridKey;
    std::shared_ptr<const engine::PrefabAsset> WorshipGridPerfab;
    std::vector<WorshipMessageRecordsItem> LittleworshipMsgs;
    std::vector<WorshipMessageRecordsItem> FullworshipMsgs;
    std::vector<WorshipGrid*> worshipGrids;
    std::optional<engine::RoutineId> coShowGrid;
    engine::Node* litlePar = nullptr;
    engine::Node* Full = nullptr;
    engine::Node* FullGridPar = nullptr;
    ScrollviewListener* scrollviewListener = nullptr;
    engine::Node* warnShow = nullptr;
    engine::Button* btnLitle = nullptr;
    bool isBig = true;
    WorshipPaging paging;
    float forSeconds = kForSeconds;
    WorshipTicker ticker;

private:
    engine::Routine ShowGrid();
    void StartTicker();
    void StopTicker();
    WorshipGrid* NewLine(engine::Node& parent);
    std::shared_ptr<const engine::Sprite> SpriteFor(const WorshipMessageRecordsItem& record) const;
    // Sends the page request; answers of an earlier opening are dropped.
    void RequestPage(std::function<void(WorshipMessageResult)> onPage);
    static void DestroyChildren(engine::Node* parent);

    engine::EventSubscription m_textClick;
    int m_openSerial = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace hall
