#pragma once

#include <string>

#include "core/enums.h"
#include "core/number.h"
#include "engine/scene/component.h"

namespace tw {

class CharacterModelController;
class EHBagItemDetail;
class EHEquipUpTimes;
class EHKnightGemController;
class EHKnightStar;
class EHKnightWakeNum;
class Image;
class Text;
struct GDEHeroData;

/// A knight's cell in a list: frame by star, bust (or live figure), career, level, name, fight force and stars. A tap
/// does what the feature that opened the list asks of it (`BXGameManager::knightSelectType`).
///
/// Four knight faces share the cell, one per kind of list; a cell may show another face the next time its list opens,
/// so each face sets everything that the faces differ in.
///
/// The same cell shows one stack of free equipment in the equipment choice and the upgrade's list; the list sets
/// `itemLevel` and `itemNum` first, then calls one of the equipment drawings.
class BXSingleItem : public Component {
public:
    Ref<Image> frameImg;
    Ref<Image> frameBgImg;
    Ref<Image> EmployerIcon;
    Ref<Image> careerImg;
    Ref<Text> levelText;
    Ref<Text> nameText;
    Ref<Text> fightForceText;
    Ref<EHKnightStar> knightStars;
    Ref<Object> select;
    Ref<EHKnightWakeNum> knightWakeNum;
    Ref<EHKnightGemController> knightPromoteNum;
    Ref<Image> itemImg;
    /// The live figure of the dispatch, mission and recruit lists; the bust shows in every other list.
    Ref<CharacterModelController> characterModel;
    Ref<EHEquipUpTimes> equipUpTimes;
    Ref<Text> numText;
    /// The popup that shows a worn piece in full; the bag's, unless wired.
    Ref<EHBagItemDetail> bagItemDetail;

    BXConstants::ItemsType type = BXConstants::ItemsType::Hero;
    int itemId = 0;
    int itemHashcode = 0;
    int itemUpLv = 0;
    /// The shown level: the piece's level plus its upgrade level.
    int itemLevel = 0;
    /// Free pieces in the stack.
    int itemNum = 0;
    Number itemExp;

    /// The face of the dispatch, mission and recruit lists: the live figure, no badges, the knight's own name.
    void InitHero(const GDEHeroData& hero);
    /// The face of battle and fodder lists: bust and career icon.
    void InitBattleHero(const GDEHeroData& hero);
    /// The face of the knight management list: the tall frame of that list.
    void InitKnight(const GDEHeroData& hero);
    /// The face of the lists that choose a knight to improve or to take a potion.
    void InitSelectKnight(const GDEHeroData& hero);
    void InitArmor(int id, int upLv);
    void InitSword(int id, int upLv);
    void InitShield(int id, int upLv);
    void InitStone(int id, int upLv);
    void BtnTapped();
    /// The picker's confirm, on the cell of the previewed knight: hands that knight to the panel that opened the
    /// picker, in the modes where a tap only previews.
    void ConfirmBtnClick();
    void SetSelectUI_SelectMode(bool shown);
    /// The battle-seat commands: this cell's knight, or the one previewed in the picker, takes the seat being filled.
    void chooseKnightToBattle();
    void ChooseCurrentKnightToBattle();
    /// The detail button of a worn piece's cell: the piece in full in the item popup.
    void equipDetailBtnTapped();
    /// A knight's state as the roster's own words, the same in every language.
    static std::string getStatustext(int state);

private:
    enum class Face { Hero, Battle, Knight, Select };
    void initKnightFace(const GDEHeroData& hero, Face face);
    /// A tap in the dispatch mode: the knight leaves its team for the mine's, wherever the cell is.
    void chooseKnightToDispatch();
    void initEquipment(BXConstants::ItemsType kind, int id, int upLv);
    /// A tap on an equipment cell: the upgrade's list or the equipment choice.
    void equipmentTapped();
};

}  // namespace tw
