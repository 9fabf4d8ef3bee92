/*
 * Builds the marked-up text of the family-tree card and the sentence of an invitation.
 * FamilyTreeDescription sends each value through DealTextShow, so long values wrap under their
 * labels, while the labels are joined on unwrapped.
 */
#include "screens/home/FamilyTreeText.h"

#include "engine/ui/text/Utf8.h"

namespace hall {

std::string DealTextShow(std::string_view content) {
    std::string end;
    end.reserve(content.size());
    size_t index = 0;
    for (size_t offset = 0; offset < content.size(); ++index) {
        const auto cp = engine::DecodeUtf8At(content, offset);
        // The break goes in before the character, so a value of 12 characters gets none and one of
        // 25 becomes lines of 12, 12 and 1. The test against 6 only keeps index 0 out.
        if (index >= 6 && index % 12 == 0) {
            end += "\n         ";
        }
        end.append(content.substr(offset, cp.length));
        offset += cp.length;
    }
    return end;
}

std::optional<std::string> FamilyTreeDescription(const TabletUserInfo& info) {
    std::string mateLabel;
    if (info.sex == 1) {
        mateLabel = "\n<b>妻子姓名:</b>";
    } else if (info.sex == 2) {
        mateLabel = "\n<b>丈夫姓名:</b>";
    } else {
        // Leaves before any text is built, as the spouse label depends on the sex.
        return std::nullopt;
    }
    return "<b>族谱名称:</b>" + DealTextShow(info.genealogyName) + "\n<b>世    系:</b>" +
           DealTextShow(info.generationText) + mateLabel + DealTextShow(info.mateName) +
           "\n<b>父亲姓名:</b>" + DealTextShow(info.fatherName) + "\n<b>母亲姓名:</b>" +
           DealTextShow(info.motherName) + "\n<b>户籍地址:</b>" + DealTextShow(info.hjAddress) +
           "\n<b>简    介:</b>" + DealTextShow(info.introduction) + "\n";
}

std::string ShareContent(std::string_view userName, std::string_view surname) {
    std::string text(userName);
    text += "邀您前往";
    text += surname;
    text += "氏澜思阁";
    return text;
}

}  // namespace hall
