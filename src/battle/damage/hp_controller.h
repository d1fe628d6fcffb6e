#pragma once

#include <array>

#include "core/enums.h"
#include "core/number.h"
#include "engine/scene/component.h"

namespace tw {

class BXBattleUnit;
class CanvasGroup;
class Text;

/// A fighter's HP and magic shield, their bars and floating texts, and the damage pipeline: the one place where a hit
/// is reduced, dodged, capped and turned into a kill and its gold.
class BXHpController : public Component {
public:
    BXConstants::CharacterType _charcterType = BXConstants::CharacterType::Hero;
    Ref<BXBattleUnit> _battleUnit;
    bool showHpStatus = true;
    Ref<CanvasGroup> HpMpStatus;
    Ref<Text> hpText;
    Ref<Text> damageText;
    Ref<Text> extraDamageText;
    Ref<Text> healText;
    Number CurrentHp;
    Number MaxHp;
    Number CurrentMShieldHp;
    Number MaxMShieldHp;
    float TEXT_MOVE_TIME = 0.4f;
    float TEXT_MOVE_HEIGHT = 30;
    /// The size a floating text settles at; it starts three times larger.
    float TEXT_ORIGAL_SIZE = 56;
    Ref<Object> foreImage;
    Ref<Object> foreShieldImage;
    bool isCriDmg = false;
    bool isAnimFlag = false;

    void initHpPanel();
    void refreshState();
    void checkIfShowHpStatus();
    Number getDamaged(Number damage, bool isMgDmg, Ref<BXBattleUnit> performer, bool canReduce);
    Number finalDamage(Number damage, Ref<BXBattleUnit> battle);
    void getExtraDamaged(Number damage, bool isCounter);
    void addHp(const Number& val);
    void setHp(const Number& val);
    void recoverHp();
    void showDamageAnimation(const Number& damage, bool isMgDmg);
    void showExtraDamageAnimation(const Number& damage, bool isCounter);
    void showHealAnimation(const Number& val);
    void checkHpFull();
    void checkShieldFull();
    void refreshHpProgressBar();

private:
    void start() override;
    /// A text cut short, as when a fallen unit's bars are put away, goes home and lets the next one play.
    void onDisable() override;
    Sequence IERefresh();
    Sequence IEHurt(Number damage, bool isMgDmg);
    Sequence IEExtraDamage(Number damage, bool isCounter);
    Sequence IEFloatText(Ref<Text> text, Number value, bool isCounter, bool isAddVal);
    std::array<Ref<Text>, 3> floatingTexts() const { return {damageText, extraDamageText, healText}; }

    std::array<Vec2, 3> _textHomes{};
};

}  // namespace tw
