/*
 * Turns a knight's hash code or a plain id into a model type, an image and suit numbers, then
 * shows the figure and dresses it. Both entry points take the same path: show gets a figure into
 * its slot through checkModelExist and loadModel, hides the others and makes it current, and only
 * then does dress run on it. The slots hold one figure per model type, each with the model id
 * whose count in ModelManager has to be given back when the figure goes.
 */
#include "battle/models/character_model_controller.h"

#include "battle/models/character_model.h"
#include "battle/models/model_manager.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "platform/log.h"
#include "state/records/knights.h"

namespace tw {

TW_COMPONENT(CharacterModelController) {
    TW_FIELD(isModelAlignBottom);
    TW_OPTIONAL(modelParent);
}

namespace {

// The model type is what stands above the last five digits of an id: 300007 / 100000 = 3, the type
// that makes a CMArcher.
constexpr int kIdsPerModelType = 100000;
constexpr int kFirstNamedKnight = 10000001;
// Indexed by the distance from kFirstNamedKnight, so the order matters: 10000006 lies 5 places on
// and takes type 26.
constexpr int kNamedKnightTypes[] = {17, 18, 19, 20, 21, 26, 27};
// Suit draws of a figure shown from an id.
constexpr int kHeadKey = 5, kBodyKey = 6, kFirstEquipKey = 8, kSecondEquipKey = 9;

}  // namespace

void CharacterModelController::onLoaded() {
    if (!modelParent) modelParent = object();
}

// Named knights are tested first because plain division would give them 100, which has no slot. An
// id just past the run, such as 10000008, does come out as 100, and checkModelExist refuses it.
int CharacterModelController::knightModelType(int id) {
    const int named = id - kFirstNamedKnight;
    if (named >= 0 && named < static_cast<int>(std::size(kNamedKnightTypes))) return kNamedKnightTypes[named];
    return id / kIdsPerModelType;
}

// A null pointer counts as 0, so the caller need not test for it.
int CharacterModelController::getInteger(const std::string* s) {
    return s ? DataTables::getInteger(*s) : 0;
}

// Enemy is tested before the range, so it gets its own table whatever its number is. Values 0 to
// 10 name a knight table, 3 giving "knightAnim3", and the rest give an empty name.
std::string CharacterModelController::getFileNameByAnimType(BXConstants::CharacterAnimType animType) {
    const int value = static_cast<int>(animType);
    if (animType == BXConstants::CharacterAnimType::Enemy) return "enemyAnim";
    if (value >= 0 && value <= 10) return "knightAnim" + std::to_string(value);
    return "";
}

// A type without a family gives null, which loadModel takes as a failed load.
std::shared_ptr<CharacterModel> CharacterModelController::getCharacterModelByType(int t) {
    switch (t) {
        case 0: return std::make_shared<CMSoldier>();
        case 1: return std::make_shared<CMMage>();
        case 2: return std::make_shared<CMPriest>();
        case 3: return std::make_shared<CMArcher>();
        case 4: return std::make_shared<CMPaladin>();
        case 5: return std::make_shared<CMThief>();
        case 6: return std::make_shared<CMTramp>();
        case 7: return std::make_shared<CMElf>();
        case 8: return std::make_shared<CMAngel>();
        case 9: return std::make_shared<CMEnemy1>();
        case 10: return std::make_shared<CMEnemy2>();
        case 11: return std::make_shared<CMEnemy3>();
        case 12: return std::make_shared<CMBoss1>();
        case 13: return std::make_shared<CMBoss2>();
        case 14:
        case 15:
        case 16:
        case 22: return std::make_shared<CMFinalBoss>();
        case 17:
        case 18:
        case 19:
        case 20:
        case 21: return std::make_shared<CMRareKnight>();
        case 23: return std::make_shared<CMAssasin>();
        case 24:
        case 25:
        case 26:
        case 27: return std::make_shared<CMPriest>();
        default: return nullptr;
    }
}

// Empties a slot while the controller lives on. The count is given back by the slot's own model
// id, so the slot is cleared last. The current figure is let go too if it is this one, or update
// would go on driving a figure whose root is destroyed.
void CharacterModelController::release(Slot& slot) {
    if (!slot.model) return;
    if (slot.model->root) slot.model->root->destroy();
    ModelManager::Instance().ModelDestroy(slot.modelId);
    if (_currentCharacterModel == slot.model) _currentCharacterModel.reset();
    slot = {};
}

void CharacterModelController::onDestroy() {
    // At the end of the game the cache may be gone first; then there is nothing left to release.
    const Ref<ModelManager> cache = ModelManager::Existing();
    // Only the counts are given back here; unlike release, this does not destroy the root objects
    // itself.
    for (Slot& slot : _slots) {
        if (slot.model && cache) cache->ModelDestroy(slot.modelId);
        slot = {};
    }
    _currentCharacterModel.reset();
}

// Expects t to be a valid, empty slot, as checkModelExist sees to: the slot is overwritten without
// giving back the count of a former figure.
std::shared_ptr<CharacterModel> CharacterModelController::loadModel(int t, int id) {
    // Each request picks its own image, so a reused seat shows the knight asked for.
    const int imageId = BXDataManager::Instance().getCharatorImage(static_cast<BXConstants::CharacterModelType>(t), id,
                                                                   false, false, false);
    const TableRow* row = BXDataManager::Instance().ReadCharatorImageItem(imageId);
    if (!row) return nullptr;
    const int modelId = DataTables::getInteger(*row, "modelid");
    const std::shared_ptr<const ModelTemplate> model = ModelManager::Instance().LoadModel(modelId);
    // LoadModel counts a holder even when the path has no rig and null comes back, so this
    // failure, like the two below, has to give the count back.
    if (!model) {
        ModelManager::Instance().ModelDestroy(modelId);
        return nullptr;
    }
    const Ref<Object> instance = model->instantiate(modelParent ? modelParent : Ref<Object>(object()));
    if (!instance) {
        ModelManager::Instance().ModelDestroy(modelId);
        return nullptr;
    }
    instance->scale = {1, 1};
    instance->setLocalPosition({});
    std::shared_ptr<CharacterModel> figure = getCharacterModelByType(t);
    if (!figure) {
        instance->destroy();
        ModelManager::Instance().ModelDestroy(modelId);
        return nullptr;
    }
    figure->attach(instance, t);
    // The ids and the slot change only once every step has succeeded, so a failed load leaves them
    // as they were.
    charatoerId = imageId;
    model_id = modelId;
    _slots[t] = {figure, imageId, modelId};
    return figure;
}

bool CharacterModelController::checkModelExist(int t, int id) {
    // Types 28 and 29 have slots but no family in getCharacterModelByType, so they are refused
    // before anything loads.
    if (t < 0 || t >= kSlots || t == 28 || t == 29) return false;
    Slot& slot = _slots[t];
    if (slot.model) {
        const int imageId = BXDataManager::Instance().getCharatorImage(static_cast<BXConstants::CharacterModelType>(t),
                                                                       id, false, false, false);
        // With the same image the figure is reused as it stands. Otherwise the old one is released
        // first, so if the new load fails the slot stays empty.
        if (imageId == slot.imageId) return true;
        release(slot);
    }
    return loadModel(t, id) != nullptr;
}

// Walks slots 0 to 27 as n = 1 to 28. An index that matches none of them, such as -1, hides them
// all.
void CharacterModelController::setModelActiveByIndex(int index) {
    for (int n = 1; n <= 28; ++n) {
        const Slot& slot = _slots[n - 1];
        if (slot.model && slot.model->root) slot.model->root->setActive(index == n - 1);
    }
}

void CharacterModelController::setCurrentCharacterModel(int t) {
    // An empty slot makes the current figure null, while an index out of range leaves it
    // unchanged.
    if (t >= 0 && t < kSlots) _currentCharacterModel = _slots[t].model;
    if (BXGameManager::Instance().isDebug) logInfo("modelType{}", t);
}

bool CharacterModelController::show(int t, int id) {
    // Nothing to dress: no figure shows rather than an old one.
    if (!checkModelExist(t, id)) {
        setModelActiveByIndex(-1);
        _currentCharacterModel.reset();
        return false;
    }
    setModelActiveByIndex(t);
    setCurrentCharacterModel(t);
    return _currentCharacterModel != nullptr;
}

// Needs a current figure, so it may run only after show has returned true. The four zeros fill the
// hand and foot ids.
void CharacterModelController::dress(int head, int body, int equip1, int equip2, float scale) {
    _currentCharacterModel->initCharacterModel(head, body, 0, 0, 0, 0, equip1, equip2, scale);
}

void CharacterModelController::initCharacterModel(int hashcode, BXConstants::CharacterAnimType animType, float scale) {
    BXDataManager& data = BXDataManager::Instance();
    if (animType == BXConstants::CharacterAnimType::Enemy) {
        const TableList rows = data.ReadAnimFromCSV(getFileNameByAnimType(animType));
        for (const TableRow& row : rows) {
            // The loop does not stop at a match, so if several rows had this id each would be
            // dressed in turn and the last would stand. Without a match the figure shown before
            // stays.
            if (DataTables::getInteger(row, "id") != hashcode) continue;
            const int t = DataTables::getInteger(row, "modelType");
            type = t;
            if (!show(t, hashcode)) return;
            _currentCharacterModel->isModelAlignBottom = isModelAlignBottom;
            dress(DataTables::getInteger(row, "head"), DataTables::getInteger(row, "body"),
                  DataTables::getInteger(row, "defalutEquip1"), DataTables::getInteger(row, "defalutEquip2"), scale);
            _currentCharacterModel->setFaceDir(true);
        }
        return;
    }
    const int id = data.getHeroIdByHashCode(hashcode);
    type = id / kIdsPerModelType;
    const int t = knightModelType(id);
    const int head = DataDraws::Rand(1, 6, id, kHeadKey);
    const int body = DataDraws::Rand(1, 6, id, kBodyKey);
    const int equip1 = DataDraws::Rand(1, 6, id, kFirstEquipKey);
    int equip2 = DataDraws::Rand(1, 6, id, kSecondEquipKey);
    // What the knight holds in the master hand replaces the drawn second piece, unless its
    // equipment id is 0.
    if (const auto masterHand = data.GetHeroEquipMasterHand(hashcode); masterHand && masterHand->equipId() != 0)
        equip2 = masterHand->equipId();
    if (!show(t, id)) return;
    // The links and the alignment are set before dress, so that they are in place for whatever the
    // family's dressing reads.
    _currentCharacterModel->linkedCharacterId = id;
    _currentCharacterModel->linkedCharacterHashcode = hashcode;
    _currentCharacterModel->isModelAlignBottom = isModelAlignBottom;
    dress(head, body, equip1, equip2, scale);
    _currentCharacterModel->setFaceDir(true);
    if (BXGameManager::Instance().isDebug) logInfo("character model {}", t);
}

// Without a hash code there is no owned knight to ask for equipment, so both pieces are drawn. The
// linked hash code is set to 0 because a reused figure may still carry that of an owned knight.
void CharacterModelController::initCharacterModelById(int id, BXConstants::CharacterAnimType animType, float scale,
                                                      bool isFacingRight, BXConstants::BattleEnvironment envierment,
                                                      BXConstants::EnemyType enemyType) {
    const bool enemy = animType == BXConstants::CharacterAnimType::Enemy;
    const int t = enemy ? static_cast<int>(BXDataManager::Instance().getEnemyType(id, animType, envierment, enemyType))
                        : knightModelType(id);
    const int head = DataDraws::Rand(1, 6, id, kHeadKey);
    const int body = DataDraws::Rand(1, 6, id, kBodyKey);
    const int equip1 = DataDraws::Rand(1, 6, id, kFirstEquipKey);
    const int equip2 = DataDraws::Rand(1, 6, id, kSecondEquipKey);
    if (!show(t, id)) return;
    if (!enemy && BXGameManager::Instance().isDebug) logInfo("character model {}", t);
    _currentCharacterModel->linkedCharacterId = id;
    _currentCharacterModel->linkedCharacterHashcode = 0;
    if (enemy) _currentCharacterModel->isModelAlignBottom = isModelAlignBottom;
    dress(head, body, equip1, equip2, scale);
    _currentCharacterModel->setFaceDir(isFacingRight);
}

void CharacterModelController::update() {
    // Only the current figure gets frames; the hidden ones in other slots get none, and after a
    // failed show there is none to forward to.
    if (_currentCharacterModel) _currentCharacterModel->update();
}

}  // namespace tw
