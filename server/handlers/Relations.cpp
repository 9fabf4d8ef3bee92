/*
 * Keeps the fixed table of kinship terms, each a Chinese label paired with a key, and checks keys
 * against it. The table is built on first use and then shared by const reference, so callers must
 * not expect a copy of their own.
 */
#include "server/handlers/Relations.h"

#include <algorithm>

namespace hall::server {

const std::vector<GetRelationGrid>& RelationList() {
    static const std::vector<GetRelationGrid> kRelations = {
        {"曾祖父", "greatGrandfather"},
        {"曾祖母", "greatGrandmother"},
        {"祖父", "grandfather"},
        {"祖母", "grandmother"},
        {"外祖父", "maternalGrandfather"},
        {"外祖母", "maternalGrandmother"},
        {"父亲", "father"},
        {"母亲", "mother"},
        {"丈夫", "husband"},
        {"妻子", "wife"},
        {"兄弟", "brother"},
        {"姐妹", "sister"},
        {"儿子", "son"},
        {"女儿", "daughter"},
        {"孙子", "grandson"},
        {"孙女", "granddaughter"},
        {"其他亲人", "other"},
    };
    return kRelations;
}

// Compares exactly, case included: "father" is known, "Father" and an empty key are not.
bool IsKnownRelationKey(std::string_view key) {
    const auto& relations = RelationList();
    return std::any_of(relations.begin(), relations.end(),
                       [key](const GetRelationGrid& r) { return r.relationKey == key; });
}

}  // namespace hall::server
