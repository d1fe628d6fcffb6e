#pragma once

#include "core/enums.h"
#include "core/number.h"
#include "engine/scene/component.h"

namespace tw {

class BXBattleUnit;
class Text;

/// A fighter's MP: the number, the bar and the rising "MP+" text. Skills test a cost before they pay it here.
class BXMpController : public Component {
public:
    BXConstants::CharacterType _charcterType = BXConstants::CharacterType::Hero;
    Ref<BXBattleUnit> _battleUnit;
    Ref<Text> mpText;
    Ref<Text> addMpText;
    Number CurrentMp;
    Number MpMaxValue;
    float TEXT_FADE_TIME = 0.15f;
    float TEXT_MOVE_TIME = 0.2f;
    float TEXT_MOVE_HEIGHT = 60;
    Ref<Object> foreImage;

    void refreshState();
    void consumeMp(int mpVal);
    void addMp(const Number& mpVal);
    void setMp(const Number& val);
    void checkMpFull();
    void refreshMpProgressBar();
    void showAddMpAnimation(const Number& mpVal);

private:
    void start() override;
    Sequence IERefresh();
    Sequence IEAddMp(Number value);
};

}  // namespace tw
