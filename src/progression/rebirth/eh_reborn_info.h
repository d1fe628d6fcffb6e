#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tw {

class EHShowTopDownAnim;
class ScrollView;
class Text;
class WMPopoutIntro;

/// The rebirth widget of the home screen: the elf stones and crystals, the number of rebirths, and the ways into the
/// yield breakdown and the elf-stone store. The first refresh after the first rebirth introduces the store.
class EHRebornInfo : public Component {
public:
    static constexpr float kTutStepSeconds = 1;

    Ref<Text> elfStoneNumText;
    Ref<Text> crystalNumText;
    Ref<Text> rebornTimesText;
    Ref<Object> rebornInfoPanel;
    Ref<Object> rebornStorePanel;
    Ref<WMPopoutIntro> popoutIntro;
    Ref<Object> elfStoneStore;
    Ref<EHShowTopDownAnim> rTShowTopDownAnim;
    Ref<Object> crystalTrans;
    Ref<Object> elfStoneTrans;
    Ref<ScrollView> storeScroll;

    void CrystalNumberChanged();
    void ElfStoneNumberChanged();
    void initRebornInfoPanel();
    void rebornInfoBtntapped();
    void rebornInfo2Btntapped();
    void rebornStorebtnTapped();
    /// The relic tree of the home map: the store once there is one, else a word on when it opens.
    void relicTreeTapped();

private:
    void start() override;
    void openBreakdown(bool crystal);
    Sequence IEShowRelicStoreTut();
};

/// The breakdown of what a rebirth would pay now, line by line.
class EHElfInfoPanel : public Component {
public:
    Ref<Text> elfStoneCalcuText;
    Ref<Text> currStoneText;
    Ref<Text> titleText;

    void initElfInfoPanel(bool isCrstal);
    void closeBtnTapped();
    /// The text in that colour; a colour it does not know drops the text.
    static std::string getTextColor(std::string_view color, const std::string& txt);
};

}  // namespace tw
