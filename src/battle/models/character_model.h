#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums.h"
#include "engine/math/geometry.h"
#include "engine/scene/object.h"
#include "engine/sequence/sequence.h"

namespace tw {

class Armature;
class ArmatureSlot;
class Image;

/// The drawn figure of a knight or an enemy: wraps one rig instance, binds its slots, sizes it, lays a face and hair
/// onto a knight's head, turns it and plays its animations under a few rules. One subclass per figure family gives the
/// slot names, the scale and the suit rules. Made and kept by `CharacterModelController`, which forwards its frames.
class CharacterModel : public std::enable_shared_from_this<CharacterModel> {
public:
    /// Rigs are drawn at canvas size; the callers' scales (0.6 in battle) are those of a figure this much smaller, so a
    /// knight in battle stands about 265 canvas units tall.
    static constexpr float kDrawnToShownScale = 4.4f;
    /// Head and hair offsets and image ratios are in model units of this many canvas units.
    static constexpr float kCanvasUnitsPerModelUnit = 100;

    virtual ~CharacterModel() = default;

    int modelType = 0;
    bool isFinalBossModel = false;
    Ref<Armature> _armatureComp;
    /// The instance's root object, placed under the controller's placement node.
    Ref<Object> root;
    Ref<ArmatureSlot> _headSlot, _bodySlot, _leftHandSlot, _rightHandSlot, _leftWeaponSlot, _rightWeaponSlot,
        _leftFootSlot, _rightFootSlot;
    int _headIndex = -1, _bodyIndex = -1, _leftHandIndex = -1, _rightHandIndex = -1, _leftWeaponIndex = -1,
        _rightWeaponIndex = -1, _leftFootIndex = -1, _rightFootIndex = -1;
    bool _facingRight = true;
    bool _isDead = false;
    Ref<Image> _replaceHeadImg, _replaceBodyImg, _replaceHandLeftImg, _replaceHandRightImg, _replaceFootLeftImg,
        _replaceFootRightImg, _replaceEquipLeftImg, _replaceEquipRightImg;
    Ref<Object> headContainer;
    int linkedCharacterId = 0;
    int linkedCharacterHashcode = 0;
    int helmetIndex = 0;
    bool isModelAlignBottom = false;
    float scaleRatio = 0.4f;
    float PixelImgToImgRatio = 100;
    float hairPixelImgToImgRatio = 100;
    bool isEnemy = false;
    bool isBoss = false;
    /// The skin tone of the face laid on; the hands, ears and every other bare skin of the figure show it too.
    int skinTone = 0;

    /// Gives the figure its instance. A knight figure gets its head image here, which the composition dresses.
    void attach(Ref<Object> instanceRoot, int type);

    virtual void setupSlot() {}
    /// Binds, sizes and dresses the figure. The base only binds the armature.
    virtual void initCharacterModel(int headId, int bodyId, int hand1Id, int hand2Id, int foot1Id, int foot2Id,
                                    int equip1Id, int equip2Id, float scale);
    virtual void changeRandomSuit() {}
    virtual void SetupSuit() {}
    /// Whether the family dresses a knight's head.
    virtual bool isKnightFamily() const { return false; }

    /// Lays the face and hair of `linkedCharacterId` onto the head.
    void callbackSuitSetupCompleted();
    void changeModelAnim(std::string_view animName, bool isLoop);
    void setFaceDir(bool isFacingRight);
    void setReplaceImgsState(bool state);
    void playBossFadeAnim();
    void replaceSlotDisplay(const Ref<Image>& image, const Ref<ArmatureSlot>& slot);
    /// The per-frame call, forwarded by the controller: space re-rolls the suit, a testing aid.
    void update();

    static Vec2 getVampireHeadOffset(int randInx);
    static Vec2 getElfHeadOffset(int randInx);
    static Vec2 getAngelHeadOffset(int randInx);
    static Vec2 getMaleHeadOffset(int randInx);
    static Vec2 getFemaleHeadOffset(int randInx);
    /// The face sprite's path for a character id.
    static std::string facePath(int id);

    static Sequence IEDie(std::shared_ptr<CharacterModel> model, std::string animName);

protected:
    void applyScale(float scale, float factor);
    void bindArmature();
    void standardDressing(int headId, int bodyId, int equip1Id, int equip2Id, float scale, float factor);
    void bindKnightSlots();
    Ref<ArmatureSlot> slotNamed(std::string_view name) const;
    /// Shows the rig's pieces of bare skin in `skinTone`, or with `inKnightsSkin` false in the rig's own, which goes
    /// with the rig's own head.
    void showSkin(bool inKnightsSkin);

private:
    /// The slots that show a copy of their piece in another skin.
    std::vector<Ref<ArmatureSlot>> _skinnedSlots;
};

/// The nine ordinary careers.
class CMKnight : public CharacterModel {
public:
    void initCharacterModel(int headId, int bodyId, int, int, int, int, int equip1Id, int equip2Id,
                            float scale) override {
        standardDressing(headId, bodyId, equip1Id, equip2Id, scale, 1);
    }
    void setupSlot() override { bindKnightSlots(); }
    void SetupSuit() override;
    void changeRandomSuit() override;
    bool isKnightFamily() const override { return true; }
};
class CMSoldier : public CMKnight {};
class CMMage : public CMKnight {};
class CMPriest : public CMKnight {};
class CMArcher : public CMKnight {};
class CMPaladin : public CMKnight {};
class CMThief : public CMKnight {};
class CMTramp : public CMKnight {};
class CMElf : public CMKnight {};
class CMAngel : public CMKnight {};

class CMRareKnight : public CMKnight {
public:
    void initCharacterModel(int headId, int bodyId, int, int, int, int, int equip1Id, int equip2Id,
                            float scale) override {
        standardDressing(headId, bodyId, equip1Id, equip2Id, scale, 0.8f);
    }
    void changeRandomSuit() override { SetupSuit(); }
};

class CMAssasin : public CMKnight {
public:
    void initCharacterModel(int headId, int bodyId, int, int, int, int, int equip1Id, int equip2Id,
                            float scale) override;
    void changeRandomSuit() override;
};

/// An enemy or boss family: its start binds the armature, sizes the figure by `figureFactor` and dresses it, which by
/// default binds the slots and stands it idle.
class CMEnemyFamily : public CharacterModel {
public:
    CMEnemyFamily() { isEnemy = true; }
    void initCharacterModel(int, int, int, int, int, int, int, int, float scale) override;

protected:
    virtual float figureFactor() const { return 1; }
    virtual void dress() { standIdle(); }
    /// Binds the slots and plays the idle loop.
    void standIdle();
    /// Binds the head and body slots, and the hands' and the feet's when the family has them.
    void bindLimbs(bool hands, bool feet);
};

class CMEnemy1 : public CMEnemyFamily {
public:
    void setupSlot() override;
    void SetupSuit() override { standIdle(); }
};

class CMEnemy2 : public CMEnemyFamily {
public:
    void setupSlot() override;
    void changeRandomSuit() override { standIdle(); }
};

class CMEnemy3 : public CMEnemyFamily {
public:
    float scaleSize = 0.75f;
    void setupSlot() override;
    void changeRandomSuit() override;
    /// The height a bottom-aligned figure is raised by for a head index; none outside 0 to 34.
    static bool headRaise(int headIndex, Vec2& raise);

protected:
    float figureFactor() const override { return scaleSize; }
    void dress() override { changeRandomSuit(); }
};

class CMBoss1 : public CMEnemyFamily {
public:
    CMBoss1() { isBoss = true; }
    void setupSlot() override;
    void changeRandomSuit() override { standIdle(); }

protected:
    void dress() override;
};

/// Lays no suit, so its start binds no slots and only stands it idle.
class CMBoss2 : public CMEnemyFamily {
public:
    CMBoss2() { isBoss = true; }
    void setupSlot() override;

protected:
    void dress() override;
};

class CMFinalBoss : public CMEnemyFamily {
public:
    CMFinalBoss() { isBoss = isFinalBossModel = true; }

protected:
    void dress() override {}
};

}  // namespace tw
