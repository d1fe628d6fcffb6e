/*
 * Fills a knight's row of skill icons and the detail panel that explains those skills. The row
 * turns skill names into ids with idOfName and remembers them, together with the knight, so that
 * showSkillsDetailPanel can hand them on. The detail panel is first cleared, then filled slot by
 * slot: _addSkill writes icon, name, cost and description, and addSkill appends what the skill
 * comes to for this knight. An id of -1 marks an empty slot in both panels. Both load the icons
 * once into a list indexed by skill id, on waking or at the first skill added.
 */
#include "skills/panels/skill_panels.h"

#include <algorithm>
#include <array>

#include "battle/stats/basic_property.h"
#include "battle/units/battle_unit.h"
#include "core/constants.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {

TW_COMPONENT(BXSkillPanelController) {
    TW_FIELD(skillImgs);
    // Optional because showSkillsDetail searches the scenes for the panel when none is set.
    TW_OPTIONAL(skillDetailController);
    TW_OPERATION(showSkillsDetailPanel);
}

TW_COMPONENT(BXSkillDetailController) {
    TW_FIELD(skillImgs);
    TW_FIELD(panelBgs_Img);
    TW_FIELD(skillNameTexts);
    TW_FIELD(skillMpConsumeTexts);
    TW_FIELD(skillTexts);
    TW_FIELD(lockImgs);
    TW_FIELD(lockTexts);
    TW_FIELD(panelBgs);
    TW_FIELD(isBattle);
    TW_FIELD(skillOriginBuffs);
    TW_FIELD(skillBuffs);
    TW_OPERATION(closeBtnTapped);
}

namespace {

using Temple = DataBuffs::TempleType;

constexpr char kEmptySprite[] = "Sprites/empty";
constexpr char kIconFolder[] = "Sprites/EHSkillIcon_assets/";
constexpr char kAttackIcon[] = "Sprites/EHSkillIcon_assets/attack";
constexpr int kMostSkillId = 49;
constexpr std::size_t kIconNameLength = 10;
// Starts at the second slot: entry 0 belongs to slot 1 and entry 1 to slot 2. The first slot has
// no star requirement.
constexpr std::array<int, 2> kStarsOfSlot = {BXConstants::SKILL2_UNLOCK_REQ_STARNUM,
                                             BXConstants::SKILL3_UNLOCK_REQ_STARNUM};
// The position is the skill's id for the first 30 names only; idOfName sets the last three by
// hand.
constexpr std::array<const char*, 33> kNames = {
    "Taunt",   "Block",       "Slash",       "Fireball",      "Storm",       "EnergyBlast", "Heal",
    "Purify",  "GroupHeal",   "AOEArrow",    "Shoot",         "FireArrow",   "Bless",       "Shield",
    "Punish",  "Sneak",       "Hide",        "Poison",        "Drunk",       "Duel",        "Bullshit",
    "Protect", "Cure",        "Sleep",       "HeavenSword",   "Immortality", "Revive",      "Weakness",
    "BackWay", "DarkMonster", "FistOfAnger", "FistOfJustice", "Focus"};

/// The skill icons by id, from their names "skNN_xxxxx".
std::vector<Sprite> skillIconsById() {
    std::vector<Sprite> byId;
    for (const Sprite& sprite : Sprite::loadAll("Sprites/EHSkillIcon_assets")) {
        const std::string name = sprite.name();
        // Ten characters is the length of a plain icon's name. The gilded ones end in "_2", which
        // makes them twelve long, so they cannot replace the plain icon of the same id.
        if (name.size() != kIconNameLength || name.rfind("sk", 0) != 0) continue;
        const int id = std::stoi(name.substr(2, 2));
        if (id < 0 || id > kMostSkillId) continue;
        if (byId.size() <= static_cast<std::size_t>(id)) byId.resize(static_cast<std::size_t>(id) + 1);
        byId[static_cast<std::size_t>(id)] = sprite;
    }
    return byId;
}

// The remainder picks the slot and careerOf's quotient the career: skill 7 is slot 1 of career 2.
// The three temple types must therefore stay consecutive, beginning with Skill1.
Temple templeOf(int skill) {
    return static_cast<Temple>(static_cast<int>(Temple::Skill1) + skill % skill_ids::kPerCareer);
}

CareerType careerOf(int skill) {
    return static_cast<CareerType>(skill / skill_ids::kPerCareer);
}

}  // namespace

namespace skill_ids {

int idOfName(const std::string& name) {
    // The slot order of the Pugilist differs from its listing above: Focus, FistOfAnger, FistOfJustice.
    static const std::map<std::string, int, std::less<>> ids = [] {
        std::map<std::string, int, std::less<>> m;
        for (int id = 0; id < 30; ++id) m[kNames[static_cast<std::size_t>(id)]] = id;
        m["Focus"] = 30;
        m["FistOfAnger"] = 31;
        m["FistOfJustice"] = 32;
        return m;
    }();
    const auto found = ids.find(name);
    return found == ids.end() ? 0 : found->second;
}

// Decides only which kind is shown beside the name. extraValue has its own, shorter magic list, so
// 21 and 23 count as magic yet show no worked-out value.
bool isMagic(int id) {
    static constexpr std::array<int, 9> kMagic = {3, 4, 5, 6, 7, 8, 21, 22, 23};
    return std::ranges::find(kMagic, id) != kMagic.end();
}

bool isRareKnight(int heroId) {
    return heroId >= DataKnights::kFirstNamedKnight && heroId <= DataKnights::kFirstNamedKnight + 4;
}

}  // namespace skill_ids

// The icon row

void BXSkillPanelController::wake() {
    if (allSkillsSprites.empty()) allSkillsSprites = skillIconsById();
    skillNames.assign(skillImgs.size(), "");
    skillIds.assign(skillImgs.size(), -1);
}

// Everything is emptied before the new skills go in, so a knight with fewer skills does not keep
// icons or ids of the one shown before. Skills beyond the number of slots are dropped.
void BXSkillPanelController::initSkillPanel(const std::vector<std::string>& skills, Ref<BXBasicProperty> hero,
                                            int heroId) {
    _hero = hero;
    for (const Ref<Image>& slot : skillImgs) {
        if (!slot) continue;
        slot->setSprite(kEmptySprite);
        slot->object().setActive(false);
    }
    skillIds.assign(skillImgs.size(), -1);
    skillNames.assign(skillImgs.size(), "");
    for (std::size_t i = 0; i < skills.size() && i < skillImgs.size(); ++i)
        addSkill(static_cast<int>(i), skills[i], hero, heroId);
}

void BXSkillPanelController::addSkill(int skillIndex, const std::string& skill, Ref<BXBasicProperty> /*hero*/,
                                      int heroId) {
    const auto slot = static_cast<std::size_t>(skillIndex);
    // A negative index turns into a huge unsigned number here, so this one test rejects it too.
    if (slot >= skillImgs.size() || !skillImgs[slot]) return;
    if (allSkillsSprites.empty()) allSkillsSprites = skillIconsById();
    // The panel may be filled before wake has run, so the icons and both lists are made ready here
    // as well.
    if (skillIds.size() < skillImgs.size()) skillIds.resize(skillImgs.size(), -1);
    if (skillNames.size() < skillImgs.size()) skillNames.resize(skillImgs.size());
    const int id = skill_ids::idOfName(skill);
    skillIds[slot] = id;
    skillNames[slot] = skill;
    Image& image = *skillImgs[slot];
    if (static_cast<std::size_t>(id) < allSkillsSprites.size())
        image.setSprite(allSkillsSprites[static_cast<std::size_t>(id)]);
    image.object().setActive(true);
    currheroId = heroId;
    // The gilded picture is found by the name of the plain one just set, so this must come after
    // it. If there is no such picture the plain one stays.
    if (skill_ids::isRareKnight(heroId)) {
        const Sprite gilded = Sprite::load(kIconFolder + image.sprite().name() + "_2");
        if (!gilded.path().empty()) image.setSprite(gilded);
    }
}

void BXSkillPanelController::showSkillsDetailPanel() {
    showSkillsDetail(skillIds, skillNames, _hero, currheroId);
}

void BXSkillPanelController::showSkillsDetail(const std::vector<int>& ids, const std::vector<std::string>& names,
                                              Ref<BXBasicProperty> hero, int heroId) {
    // The knight screens share the home scene's detail panel.
    if (!skillDetailController) skillDetailController = scenes().findFirst<BXSkillDetailController>(Search::All);
    if (!skillDetailController) return;
    // The panel is filled before it is shown, so it does not come in with the last knight's
    // skills.
    skillDetailController->initSkillDetailPanel(ids, names, hero, heroId);
    skillDetailController->showSkillDetailPanel();
}

// The detail panel

void BXSkillDetailController::wake() {
    if (allSkillsSprites.empty()) allSkillsSprites = skillIconsById();
}

// Slots without a skill are left as the first loop clears them: empty icon, no text, no padlock.
// Outside battle they also get the empty backing, which _addSkill replaces for a filled slot.
void BXSkillDetailController::initSkillDetailPanel(const std::vector<int>& skills,
                                                   const std::vector<std::string>& names, Ref<BXBasicProperty> hero,
                                                   int heroId) {
    for (std::size_t i = 0; i < skillImgs.size(); ++i) {
        if (skillImgs[i]) skillImgs[i]->setSprite(kEmptySprite);
        if (!isBattle && i < panelBgs_Img.size() && panelBgs_Img[i] && !panelBgs.empty())
            panelBgs_Img[i]->setSprite(panelBgs[0]);
        for (const std::vector<Ref<Text>>* texts : {&skillNameTexts, &skillMpConsumeTexts, &skillTexts})
            if (i < texts->size() && (*texts)[i]) (*texts)[i]->setText("");
        if (i < lockImgs.size() && lockImgs[i]) lockImgs[i]->setActive(false);
        if (i < lockTexts.size() && lockTexts[i]) lockTexts[i]->object().setActive(false);
    }
    const BXBasicProperty* stats = hero ? hero.get() : nullptr;
    for (std::size_t i = 0; i < skills.size(); ++i)
        addSkill(static_cast<int>(i), skills[i], i < names.size() ? names[i] : std::string(), 0, stats, heroId);
    // A slot that the knight's stars have not opened says when it opens.
    if (isBattle) return;
    // A slot counts as closed when the list ends before it or holds a negative id. With ids {4,
    // -1}, slot 1 shows the first star requirement and slot 2, past the end, the second. Without a
    // lock text the line goes into the description instead.
    for (std::size_t i = 1; i < skillTexts.size() && i <= kStarsOfSlot.size(); ++i)
        if (i >= skills.size() || skills[i] < 0) {
            const std::string line = formatText(T("SkillSlotLocked"), kStarsOfSlot[i - 1]);
            if (i < lockTexts.size() && lockTexts[i]) {
                lockTexts[i]->object().setActive(true);
                lockTexts[i]->setText(line);
                if (i < lockImgs.size() && lockImgs[i]) lockImgs[i]->setActive(true);
            } else if (skillTexts[i]) {
                skillTexts[i]->setText(line);
            }
        }
}

void BXSkillDetailController::addSkill(int skillIndex, int skill, const std::string& n, int mpConsume,
                                       const BXBasicProperty* hero, int heroId) {
    if (skill < 0) return;
    // This must run first: it overwrites the slot's description, and the knight's own value is
    // then added to the end of it.
    _addSkill(skillIndex, skill, n, mpConsume, heroId);
    const auto slot = static_cast<std::size_t>(skillIndex);
    if (slot < skillTexts.size() && skillTexts[slot])
        skillTexts[slot]->setText(skillTexts[slot]->text() + getExtraSkillDesVal(skill, hero));
}

// Does the same for a unit in battle, whose figures come from the unit's getters instead of a
// property record.
void BXSkillDetailController::addSkill(int skillIndex, int skill, const std::string& n, int mpConsume,
                                       const BXBattleUnit& hero, int heroId) {
    if (skill < 0) return;
    _addSkill(skillIndex, skill, n, mpConsume, heroId);
    const auto slot = static_cast<std::size_t>(skillIndex);
    if (slot < skillTexts.size() && skillTexts[slot])
        skillTexts[slot]->setText(skillTexts[slot]->text() + getExtraSkillDesVal(skill, hero));
}

// With the default tables, skill 2 has base 150 and gains 20 per level, so at temple level 3 it
// reads 210 with (60) in green. A gain can be negative: skill 0 at level 2 reads 50 with (-10).
// The basic attack must not come here, as its id 99 would give career 33; _addSkill keeps it out.
std::string BXSkillDetailController::skillValueText(int skill) const {
    BXDataManager& dm = BXDataManager::Instance();
    const int level = dm.getTempleLevelByType(careerOf(skill), templeOf(skill));
    const auto id = static_cast<std::size_t>(skill);
    // Ids past the panel's own tables take the values the skills themselves use.
    const DataBuffs& buffs = dm;
    const int base = id < skillOriginBuffs.size() ? skillOriginBuffs[id]
                                                  : buffs.skillOriginBuffs.at(careerOf(skill)).at(templeOf(skill));
    const int per = id < skillBuffs.size() ? skillBuffs[id] : buffs.skillBuffs.at(careerOf(skill)).at(templeOf(skill));
    if (level < 1) return std::to_string(base);
    return std::to_string(base + level * per) + "<color=#68C26CFF>(" + std::to_string(level * per) + ")</color>";
}

// Writes the slot without the knight's own value, which the two addSkill methods append. A slot
// may lack some of its widgets; those are skipped one by one.
void BXSkillDetailController::_addSkill(int skillIndex, int skill, const std::string& /*n*/, int mpConsume,
                                        int heroId) {
    if (skill < 0) return;
    if (allSkillsSprites.empty()) allSkillsSprites = skillIconsById();
    const auto slot = static_cast<std::size_t>(skillIndex);
    Image* icon = slot < skillImgs.size() && skillImgs[slot] ? skillImgs[slot].get() : nullptr;
    if (skill <= kMostSkillId && icon && static_cast<std::size_t>(skill) < allSkillsSprites.size())
        icon->setSprite(allSkillsSprites[static_cast<std::size_t>(skill)]);
    // The attack has a picture of its own; keeping the last skill's would name the wrong one.
    if (skill == skill_ids::kAttack && icon) icon->setSprite(kAttackIcon);
    if (!isBattle && slot < panelBgs_Img.size() && panelBgs_Img[slot] && panelBgs.size() > 1)
        panelBgs_Img[slot]->setSprite(panelBgs[1]);
    std::string name = T("Skill_Name_" + std::to_string(skill)) + getSkilltypeDes(skill);
    // In this panel a named knight's first slot keeps its plain name and icon. The gilded name
    // replaces the whole text, so the skill's kind is no longer shown beside it.
    if (skill_ids::isRareKnight(heroId) && skillIndex > 0 && skill <= kMostSkillId) {
        name = T("Skill_Name_" + std::to_string(skill) + "_2");
        if (icon) {
            // Cutting the name to ten characters gives the plain name even if the icon is already
            // a gilded one, so "_2" is not added twice.
            const std::string plain = icon->sprite().name().substr(0, kIconNameLength);
            const Sprite gilded = Sprite::load(kIconFolder + plain + "_2");
            if (!gilded.path().empty()) icon->setSprite(gilded);
        }
    }
    if (slot < skillNameTexts.size() && skillNameTexts[slot]) skillNameTexts[slot]->setText(name);
    if (slot < skillMpConsumeTexts.size() && skillMpConsumeTexts[slot])
        skillMpConsumeTexts[slot]->setText(T("MpConsumeText") + std::to_string(mpConsume));
    std::string description;
    if (skill == skill_ids::kAttack) {
        description = T("Skill_DES_99");
    } else {
        description = formatTexts(T("Skill_DES_" + std::to_string(skill)), {skillValueText(skill)});
    }
    if (slot < skillTexts.size() && skillTexts[slot]) skillTexts[slot]->setText(description);
}

std::string BXSkillDetailController::getSkilltypeDes(int skill) {
    return T(skill_ids::isMagic(skill) ? "C7Knight31" : "C7Knight32");
}

std::string BXSkillDetailController::extraValue(int skill, const Number& str, const Number& mgDamage, int mgRate) {
    static constexpr std::array<int, 7> kMagicValued = {3, 4, 5, 6, 7, 8, 22};
    static constexpr std::array<int, 9> kStrengthValued = {2, 9, 10, 11, 14, 15, 17, 19, 24};
    if (skill == skill_ids::kAttack) return getValDes(str);
    if (skill < 0 || skill > kMostSkillId) return {};
    const float value = BXDataManager::Instance().getSkillTempleValByType(skill);
    // The rate is made a float before the division; in whole numbers 150 / 100 would come to 1 and
    // the bonus would be lost.
    if (std::ranges::find(kMagicValued, skill) != kMagicValued.end())
        return getValDes(mgDamage * (static_cast<float>(mgRate + 100) / 100) * value);
    if (std::ranges::find(kStrengthValued, skill) != kStrengthValued.end()) return getValDes(str * value);
    return {};
}

// Without a knight there is nothing to work the value out from, so the description stands alone.
std::string BXSkillDetailController::getExtraSkillDesVal(int skill, const BXBasicProperty* hero) {
    if (!hero) return {};
    return extraValue(skill, hero->STR, hero->MGDamage, hero->MGRate);
}

std::string BXSkillDetailController::getExtraSkillDesVal(int skill, const BXBattleUnit& hero) {
    return extraValue(skill, hero.getUnitSTR(), hero.getUnitMGDamage(), hero.getUnitMGRate());
}

std::string BXSkillDetailController::getValDes(const Number& val) {
    // A Chinese full stop carries its own space; an English one needs one before the bracket.
    const std::string_view gap = currentLanguage() == kEnglishLanguage ? " " : "";
    return std::string(gap) + "(<color=#ea4f45>" + displayText(val) + "</color>)";
}

void BXSkillDetailController::showSkillDetailPanel() {
    // The battle's band tells of the turn under way and goes with it; the back key asks about leaving the battle.
    UIEffectManager& effects = UIEffectManager::Instance();
    if (isBattle) {
        effects.showBandByXaxis(Ref<Object>(&object()));
    } else {
        effects.showAnimFadeInByXaxis(Ref<Object>(&object()));
    }
}

// Only hides the panel. Its contents stay until initSkillDetailPanel clears them for the next
// knight.
void BXSkillDetailController::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOutByXaxis(Ref<Object>(&object()));
}

}  // namespace tw
