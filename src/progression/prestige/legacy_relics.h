#pragma once

#include "engine/scene/component.h"

namespace tw {

class Button;
class Image;
class Text;
class BXRelicUpgrade;

/// A relic card of the first form of the rebirth, read from the relic table's earlier columns.
class BXRelic : public Component {
public:
    int index = 0;
    int currentLv = 0;
    int maxLv = 0;
    int valPerLv = 0;
    Ref<Image> relicImg;
    Ref<Text> relicName;
    Ref<Text> relicLv;

    void initRelic();
    void btnTapped();
};

/// The first form's pick of one of three relics, which was its whole rebirth: a new dimension, an empty bag, no gold
/// and the first level again, and no elf stones.
class BXRelicSelect : public Component {
public:
    Ref<Image> relicImg1;
    Ref<Image> relicImg2;
    Ref<Image> relicImg3;
    Ref<Text> relicText1;
    Ref<Text> relicText2;
    Ref<Text> relicText3;
    int relicIndex1 = 0;
    int relicIndex2 = 0;
    int relicIndex3 = 0;

    void initRelicSelectPanel() {}
    void initRelic(int /*index*/, int /*relicIndex*/) {}
    void relic1BtnTapped() { pick(relicIndex1); }
    void relic2BtnTapped() { pick(relicIndex2); }
    void relic3BtnTapped() { pick(relicIndex3); }
    void clearData();
    void closeBtnTapped();

private:
    void pick(int relicId);
};

/// The first form's relic upgrade panel. Its operations do nothing any more; only its close button works.
class BXRelicUpgrade : public Component {
public:
    Ref<Object> relicUpgradePanel;
    Ref<BXRelic> currentRelic;

    void initRelicUpgradePanel() {}
    void refreshRelicState() {}
    void upgradeBtnTapped() {}
    void closeUpgradePanel() {}
    void showRelicUpgradePanel(Ref<BXRelic> /*relic*/) {}
    void closeRelicUpgrade();
};

}  // namespace tw
