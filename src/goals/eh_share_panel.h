#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class BXSingleItem;
class Image;
class Text;

/// The kingdom's profile: the lord, the kingdom's name, level and title, the battle team, and the one place where
/// the kingdom level changes. Every twenty best levels are one kingdom level, each worth ten gems.
class EHSharePanel : public Component {
public:
    Ref<Text> kingdomNameText;
    Ref<Text> kingdomLvText;
    Ref<Text> kingdomTitleText;
    Ref<Text> progressText;
    Ref<Object> progressFore;
    Ref<Image> lordImg;
    /// Portraits for sex 1 and for any other value.
    std::vector<Sprite> lordSps;
    Ref<Object> upgradeBtn;
    /// The notice of a new kingdom level, shown for two seconds; it lies over the home, outside the profile.
    Ref<Object> levelUpPanel;
    Ref<Text> levelUpText;
    /// One seat of the battle team each: a card for a knight, an empty place otherwise.
    std::vector<Ref<Object>> seats;

    /// The player's opening: the first one also gives the profile's lesson.
    void open();
    /// Shows the profile without a lesson, as the automatic kingdom-level step does, which closes it again at once.
    void show();
    void initSharePanel();
    /// Moves the kingdom level to the best level and pays or takes the gems; with `isAuto` the profile closes itself
    /// a second later.
    void upgradeKindomLvBtnTapped(bool isAuto);
    void upgradeBtnTapped() { upgradeKindomLvBtnTapped(false); }
    void showHeroesToShare();
    void closeBtnTapped();

    /// The change of kingdom level, applied to the records: the level, the gems and, from shown level 10, the wisdom
    /// potions. Answers the step taken (0 for none).
    static int applyKingdomLevel();

private:
    void onDisable() override;
    void showLevelUp();
    Sequence IELevelUpShown(bool isAuto);
};

}  // namespace tw
