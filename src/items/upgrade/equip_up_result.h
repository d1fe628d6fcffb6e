#pragma once

#include <string>

#include "core/enums.h"
#include "core/helpers/table_rows.h"
#include "engine/scene/component.h"

namespace tw {

class Image;
class Text;
class EHEquipUpTimes;

/// What an upgrade gave: the piece with its new badge, and its four main stats before and after side by side.
class EquipUpResult : public Component {
public:
    Ref<Image> equipImg;
    Ref<EHEquipUpTimes> equipUpTimes;
    Ref<Text> levelText;
    Ref<Text> equipName;
    Ref<Text> equipHp;
    Ref<Text> equipAtk;
    Ref<Text> equipMp;
    Ref<Text> equipMgDamage;
    Ref<Text> equipHp2;
    Ref<Text> equipAtk2;
    Ref<Text> equipMp2;
    Ref<Text> equipMgDamage2;
    Ref<Text> heroStatus;
    Ref<Text> suitCareerText;
    int equipUpLv = 0;
    int equipId = 0;

    /// The piece with that id at upgrade level `upLv` before the upgrade.
    void intEquipUpResult(BXConstants::ForgeType type, int id, int upLv);
    void initArmorDetailPanel(int id, int upLv) { fill(BXConstants::ForgeType::Armor, id, upLv); }
    void initHandheldDetailPanel(int id, int upLv) { fill(BXConstants::ForgeType::Handheld, id, upLv); }
    void initStoneDetailPanel(int id, int upLv) { fill(BXConstants::ForgeType::Stone, id, upLv); }
    void setStatus(const std::string& hp, const std::string& str, const std::string& mp, const std::string& mgDamage);
    void showEquipStatus(const TableRow& row);
    void closeBtnTapped();

private:
    void fill(BXConstants::ForgeType type, int id, int upLv);
};

}  // namespace tw
