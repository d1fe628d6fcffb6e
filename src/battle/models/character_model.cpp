/*
 * Dresses the battle figures over their armatures and plays their animations, deaths included. A
 * figure is first attached to its root object; initialising it then binds the armature, sets the
 * scale and lets the family bind slots and start its idle. Knight figures finish with a face, hair
 * and skin tone laid over the drawn rig, while the enemy families go through their own dress step.
 * Later animation requests pass through changeModelAnim, which turns them away once the model is
 * marked dead.
 */
#include "battle/models/character_model.h"

#include "core/constants.h"
#include "core/game_manager.h"
#include "data/character_images.h"
#include "data/data_manager.h"
#include "engine/input/input.h"
#include "engine/rig/armature.h"
#include "engine/tween/tween.h"
#include "engine/widgets/image.h"
#include "platform/random.h"

namespace tw {

using namespace BXConstants;

namespace {

int unseeded(int from, int to) {
    return service<Random>().range(from, to);
}

}  // namespace

// The type is stored before isKnightFamily is asked. Only a knight family gets the head image,
// hidden until dressing shows it; without that image callbackSuitSetupCompleted returns at once.
void CharacterModel::attach(Ref<Object> instanceRoot, int type) {
    root = std::move(instanceRoot);
    modelType = type;
    if (!isKnightFamily() || !root) return;
    const Ref<Object> head = Object::create("HeadImage", root);
    _replaceHeadImg = head->add<Image>();
    _replaceHeadImg->takesTaps = false;
    head->setActive(false);
}

void CharacterModel::bindArmature() {
    if (!root) return;
    const Ref<Object> armature = root->find("Armature");
    _armatureComp = armature ? armature->get<Armature>() : Ref<Armature>();
}

void CharacterModel::initCharacterModel(int, int, int, int, int, int, int, int, float) {
    bindArmature();
}

// This overwrites the whole scale, so the facing is put back as the sign of x: a figure facing
// left with s = 0.5 gets {-0.5, 0.5}.
void CharacterModel::applyScale(float scale, float factor) {
    if (!root) return;
    const float s = scaleRatio * scale * factor * kDrawnToShownScale;
    root->scale = {_facingRight ? s : -s, s};
}

Ref<ArmatureSlot> CharacterModel::slotNamed(std::string_view name) const {
    return _armatureComp ? _armatureComp->slot(name) : Ref<ArmatureSlot>();
}

void CharacterModel::bindKnightSlots() {
    _headSlot = slotNamed("head");
    _bodySlot = slotNamed("body");
    _leftWeaponSlot = slotNamed("leftEquip");
    _rightWeaponSlot = slotNamed("rightEquip");
}

// The qualified call runs the base step even where a family overrides initCharacterModel, so an
// override can call this without looping. The head comes last because it is hung in _headSlot,
// which has to be bound by then.
void CharacterModel::standardDressing(int headId, int bodyId, int equip1Id, int equip2Id, float scale, float factor) {
    CharacterModel::initCharacterModel(headId, bodyId, 0, 0, 0, 0, equip1Id, equip2Id, scale);
    applyScale(scale, factor);
    _headIndex = headId;
    _bodyIndex = bodyId;
    _leftWeaponIndex = equip1Id;
    _rightWeaponIndex = equip2Id;
    SetupSuit();
    callbackSuitSetupCompleted();
}

std::string CharacterModel::facePath(int id) {
    return knightAppearance(id, 0, true).face;
}

void CharacterModel::callbackSuitSetupCompleted() {
    if (!_replaceHeadImg) return;
    const int id = linkedCharacterId;
    Object& headImage = _replaceHeadImg->object();
    // The container is made once and kept, as is the hair child below, so dressing again reuses
    // both instead of stacking new ones.
    if (!headContainer) {
        headContainer = Object::create("HeadContainer", headImage.parent());
        headContainer->setLocalPosition({});
        headContainer->scale = {1, 1};
    }
    headImage.setParent(headContainer);
    if (_headSlot) _headSlot->setDisplay(headContainer);
    // Every rig's head slot centres the face where its drawn head was, the Assassin's too, so no head is raised.
    headImage.setActive(true);
    headImage.setLocalPosition({});
    headImage.scale = {1, 1};

    Ref<Object> hairObject = headImage.find("head");
    Ref<Image> hair;
    if (!hairObject) {
        hairObject = Object::create("head", headImage);
        hairObject->setLocalPosition({});
        hairObject->scale = {1, 1};
        hair = hairObject->add<Image>();
        hair->takesTaps = false;
    } else {
        hair = hairObject->getOrAdd<Image>();
    }

    const int n =
        linkedCharacterHashcode != 0 ? BXDataManager::Instance().getStarNumUpgradeTimes(linkedCharacterHashcode) : 0;
    const bool isMale = BXDataManager::Instance().GetHeroDataByID(id, n).isMale;
    const KnightAppearance look = knightAppearance(id, modelType, isMale);
    _replaceHeadImg->setSprite(look.face);
    skinTone = look.skin;
    showSkin(true);
    helmetIndex = look.hairNumber;
    const std::string& path = look.hair;
    const Vec2 offset = look.hairOffset;
    // The sprite is set before the size, because the size is worked out from the sprite's own
    // size.
    hair->setSprite(path);
    hair->keepAspect = true;
    hairObject->setSize(hair->sprite().size() / hairPixelImgToImgRatio * kCanvasUnitsPerModelUnit);
    hairObject->setLocalPosition(offset * kCanvasUnitsPerModelUnit);
    headImage.setSize(_replaceHeadImg->sprite().size() / hairPixelImgToImgRatio * kCanvasUnitsPerModelUnit);
}

Vec2 CharacterModel::getVampireHeadOffset(int k) {
    return vampireHairOffset(k);
}

Vec2 CharacterModel::getElfHeadOffset(int k) {
    return elfHairOffset(k);
}

Vec2 CharacterModel::getAngelHeadOffset(int k) {
    return angelHairOffset(k);
}

Vec2 CharacterModel::getMaleHeadOffset(int k) {
    return maleHairOffset(k);
}

Vec2 CharacterModel::getFemaleHeadOffset(int k) {
    return femaleHairOffset(k);
}

// A dead figure takes no further requests. For the final boss, being hurt, attacking and dying
// only shake the root, other names do nothing, and the method returns before the death sequence
// below.
void CharacterModel::changeModelAnim(std::string_view animName, bool isLoop) {
    if (_isDead) return;
    if (isFinalBossModel) {
        if (animName == AnimName_HURT || animName == AnimName_ATTACK || animName == AnimName_ATTACK_ENEMY ||
            animName == AnimName_DIE) {
            if (root) tween::shake(root, 0.3f, {.strength = 20, .vibrato = 10, .randomness = 90, .fadeOut = false});
        }
        return;
    }
    if (!_armatureComp) return;
    // A figure without the animation keeps what it plays rather than failing its caller.
    if (!_armatureComp->hasAnimation(animName)) return;
    _armatureComp->timeScale = animName == AnimName_HURT ? 0.5f : 1.0f;
    if (isLoop) {
        _armatureComp->play(animName, Armature::kForever);
    } else if (animName == AnimName_DIE) {
        // The sequence waits across frames, so it gets a shared pointer that keeps the model alive
        // and its own copy of the name, whose text the caller may have dropped by then.
        auto die = IEDie(shared_from_this(), std::string(animName));
        BXGameManager::Instance().run(std::move(die));
    } else {
        _armatureComp->play(animName, 1);
    }
}

// Marking the model dead closes changeModelAnim, so the animation is played on the armature
// directly. A knight is done after 0.5 seconds. A common enemy waits 0.5 + 0.8 = 1.3 seconds and
// then jumps to the end of the animation; a boss jumps at 0.5 and stays 2 more. The final boss
// skips the wait and starts its fade at once.
Sequence CharacterModel::IEDie(std::shared_ptr<CharacterModel> model, std::string animName) {
    model->_isDead = true;
    if (!model->isFinalBossModel) {
        model->setReplaceImgsState(false);
        if (model->_armatureComp) {
            model->_armatureComp->holdLastPose = true;
            model->_armatureComp->play(animName, 1);
        }
        co_await waitSeconds(0.5f);
    }
    if (!model->isEnemy) co_return;
    if (model->isFinalBossModel) {
        model->playBossFadeAnim();
        co_return;
    }
    if (model->isBoss) {
        if (model->_armatureComp) model->_armatureComp->jumpToEnd(animName);
        co_await waitSeconds(2);
        co_return;
    }
    co_await waitSeconds(0.8f);
    if (model->_armatureComp) model->_armatureComp->jumpToEnd(animName);
}

// The turn negates x, so without the early return a repeated direction would mirror the figure
// back. With no root only the flag changes, and applyScale uses it later.
void CharacterModel::setFaceDir(bool isFacingRight) {
    if (isFacingRight == _facingRight) return;
    _facingRight = isFacingRight;
    if (root) root->scale = {-root->scale.x, root->scale.y};
}

void CharacterModel::setReplaceImgsState(bool state) {
    for (const Ref<Image>* image :
         {&_replaceHeadImg, &_replaceBodyImg, &_replaceHandLeftImg, &_replaceHandRightImg, &_replaceFootLeftImg,
          &_replaceFootRightImg, &_replaceEquipLeftImg, &_replaceEquipRightImg}) {
        if (*image) (*image)->object().setActive(state);
    }
    // A hidden head gives the slot back its drawn head, so that a fallen knight keeps one, and its hands with it.
    if (_headSlot && headContainer && _replaceHeadImg) {
        _headSlot->setDisplay(state ? headContainer : Ref<Object>());
        showSkin(state);
    }
}

// Undoes the last toning first, then works from the rig's drawn sprites rather than from what the
// slots show, so a new skinTone does not build on an old one. Only the slots changed here are
// remembered for the next reset.
void CharacterModel::showSkin(bool inKnightsSkin) {
    for (const Ref<ArmatureSlot>& slot : _skinnedSlots)
        if (slot) slot->resetSprite();
    _skinnedSlots.clear();
    if (!inKnightsSkin || !_armatureComp || !_armatureComp->rig()) return;
    for (const RigSlot& drawn : _armatureComp->rig()->slots) {
        if (!drawn.sprite) continue;
        const std::string path = drawn.sprite.path();
        const std::string toned = inSkin(path, skinTone);
        if (toned == path) continue;
        const Ref<ArmatureSlot> slot = _armatureComp->slot(drawn.name);
        if (!slot) continue;
        slot->setSprite(toned);
        _skinnedSlots.push_back(slot);
    }
}

void CharacterModel::playBossFadeAnim() {
    if (_replaceHeadImg) tween::fade(Ref<Graphic>(_replaceHeadImg.get()), 0, 0.5f);
    if (_replaceBodyImg) tween::fade(Ref<Graphic>(_replaceBodyImg.get()), 0, 0.5f);
}

// With the image or the slot absent, the slot keeps what it shows. The size has to come from the
// sprite already set on the image.
void CharacterModel::replaceSlotDisplay(const Ref<Image>& image, const Ref<ArmatureSlot>& slot) {
    if (!image || !slot) return;
    image->object().setSize(image->sprite().size() / PixelImgToImgRatio * kCanvasUnitsPerModelUnit);
    slot->setDisplay(image->object());
}

void CharacterModel::update() {
    if (_armatureComp && input().keyDown(Key::Space)) changeRandomSuit();
}

void CMKnight::SetupSuit() {
    setupSlot();
    changeModelAnim(AnimName_IDLE, true);
}

// Each index lands in 1 to 5: a draw of 37 gives 37 % 5 + 1 = 3.
void CMKnight::changeRandomSuit() {
    _headIndex = unseeded(0, 100) % 5 + 1;
    _bodyIndex = unseeded(0, 100) % 5 + 1;
    _leftWeaponIndex = unseeded(0, 100) % 5 + 1;
    _rightWeaponIndex = unseeded(0, 100) % 5 + 1;
    SetupSuit();
}

// Takes the steps of standardDressing with a factor of 0.8 and sets the head container's pivot
// around them. The container may not exist until callbackSuitSetupCompleted makes it, so the first
// pivot line matters only when a figure is dressed again.
void CMAssasin::initCharacterModel(int headId, int bodyId, int, int, int, int, int equip1Id, int equip2Id,
                                   float scale) {
    CharacterModel::initCharacterModel(headId, bodyId, 0, 0, 0, 0, equip1Id, equip2Id, scale);
    if (headContainer) headContainer->pivot = {0.5f, 0.5f};
    applyScale(scale, 0.8f);
    _headIndex = headId;
    _bodyIndex = bodyId;
    _leftWeaponIndex = equip1Id;
    _rightWeaponIndex = equip2Id;
    SetupSuit();
    callbackSuitSetupCompleted();
    if (headContainer) headContainer->pivot = {0.4997f, 0.50035f};
}

// The face does not follow _headIndex, since callbackSuitSetupCompleted builds it from
// linkedCharacterId. The weapons keep their indices.
void CMAssasin::changeRandomSuit() {
    _headIndex = unseeded(1, 38);
    _bodyIndex = unseeded(1, 5);
    SetupSuit();
    callbackSuitSetupCompleted();
    if (headContainer) headContainer->pivot = {-0.49985f, 0.50035f};
}

// The enemy families bind their armature too, so that their animation requests play.

void CMEnemyFamily::initCharacterModel(int, int, int, int, int, int, int, int, float scale) {
    // Of the arguments only the scale is used. The armature is bound before dress, because slot
    // lookups and animations go through it.
    bindArmature();
    applyScale(scale, figureFactor());
    dress();
}

void CMEnemyFamily::standIdle() {
    setupSlot();
    changeModelAnim(AnimName_IDLE, true);
}

// Slots that are not asked for keep what they held; they are not cleared.
void CMEnemyFamily::bindLimbs(bool hands, bool feet) {
    _headSlot = slotNamed("head");
    _bodySlot = slotNamed("body");
    if (hands) {
        _leftHandSlot = slotNamed("leftHand");
        _rightHandSlot = slotNamed("rightHand");
    }
    if (feet) {
        _leftFootSlot = slotNamed("leftFoot");
        _rightFootSlot = slotNamed("rightFoot");
    }
}

void CMEnemy1::setupSlot() {
    bindLimbs(false, false);
}

void CMEnemy2::setupSlot() {
    bindLimbs(true, false);
    // This family holds its one weapon in the rig's left equipment slot.
    _rightWeaponSlot = slotNamed("leftEquip");
}

void CMEnemy3::setupSlot() {
    bindLimbs(false, false);
}

// Indices 0 to 24 share five bands of five, so 12 / 5 = 2 picks {0, 78}. From 25 to 34 the raise
// is {0, 36}, chosen before the table is read, which keeps the table index at 4 or less. Outside 0
// to 34 the result is false and raise is left unset.
bool CMEnemy3::headRaise(int headIndex, Vec2& raise) {
    if (headIndex < 0 || headIndex > 34) return false;
    static const Vec2 raises[] = {{0, 40.116f}, {-15.5f, 43.101f}, {0, 78}, {0, 69.15f}, {0, 64.2f}};
    raise = headIndex >= 25 ? Vec2{0, 36} : raises[headIndex / 5];
    return true;
}

void CMEnemy3::changeRandomSuit() {
    standIdle();
    // The head range follows the last two digits of the level: level 175 gives 75 and draws with
    // the bounds 0 and 10. Below 50, as at level 200 with 0, no draw is made and _headIndex stays.
    const int m = BXGameManager::Instance().currentLevel % 100;
    const int d = BXDataManager::Instance().GetDimension();
    const int id = linkedCharacterId;
    if (m >= 50 && m <= 70) {
        _headIndex = BXDataManager::Rand(25, 35, id, d);
    } else if (m >= 71 && m <= 80) {
        _headIndex = BXDataManager::Rand(0, 10, id, d);
    } else if (m >= 81) {
        _headIndex = BXDataManager::Rand(10, 25, id, d);
    }
    replaceSlotDisplay(_replaceHeadImg, _headSlot);
    replaceSlotDisplay(_replaceBodyImg, _bodySlot);
    Vec2 raise;
    // Only the height follows the family's scale; the sideways step of a band stands as it is.
    if (isModelAlignBottom && root && headRaise(_headIndex, raise))
        root->setLocalPosition({raise.x, raise.y * scaleSize});
}

void CMBoss1::setupSlot() {
    bindLimbs(true, true);
    _rightWeaponSlot = slotNamed("rightEquip");
}

// The idle is asked for after the suit change, so it is the last animation requested while
// dressing.
void CMBoss1::dress() {
    changeRandomSuit();
    changeModelAnim(AnimName_IDLE, true);
}

void CMBoss2::setupSlot() {
    bindLimbs(true, true);
    _leftWeaponSlot = slotNamed("leftEquip");
    _rightWeaponSlot = slotNamed("rightEquip");
}

// Only starts the idle; this step binds no slots.
void CMBoss2::dress() {
    changeModelAnim(AnimName_IDLE, true);
}

}  // namespace tw
