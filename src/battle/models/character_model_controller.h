#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/enums.h"
#include "engine/scene/component.h"

namespace tw {

class CharacterModel;

/// Shows a knight or enemy figure wherever one is drawn: a battle unit, a knight cell, a team seat, a portrait. From
/// the id it derives the model type, the image and the suit, loads the model through `ModelManager`, wraps it in the
/// family of its model type and dresses it. One figure per model type is kept and reused while its image is the same.
class CharacterModelController : public Component {
public:
    static constexpr int kSlots = 30;

    /// The last model type derived; for a named knight the id / 100000 before its own type is chosen.
    int type = 0;
    bool isModelAlignBottom = false;
    /// Where model instances go; this object when the layout names none.
    Ref<Object> modelParent;
    /// The image id of the last load, and its model id.
    int charatoerId = 0;
    int model_id = 0;

    /// An owned knight by its hash code, or with `Enemy` an enemy id from the enemy animation table.
    void initCharacterModel(int hashcode, BXConstants::CharacterAnimType animType, float scale);
    /// Any knight or enemy from its id alone.
    void initCharacterModelById(int id, BXConstants::CharacterAnimType animType, float scale, bool isFacingRight,
                                BXConstants::BattleEnvironment envierment, BXConstants::EnemyType enemyType);
    /// Hides every figure.
    void setEmptyCharacterModel() { setModelActiveByIndex(-1); }

    void setModelActiveByIndex(int index);
    void setCurrentCharacterModel(int modelType);
    /// Makes sure slot t + 1 holds a figure of the image that `id` takes; false when none could be made.
    bool checkModelExist(int modelType, int id);
    std::shared_ptr<CharacterModel> loadModel(int modelType, int id);
    static std::shared_ptr<CharacterModel> getCharacterModelByType(int modelType);

    /// The figure shown last, or none: a revive or a sneak plays on it.
    std::shared_ptr<CharacterModel> _currentCharacterModel;
    const std::shared_ptr<CharacterModel>& currentCharacterModel() const { return _currentCharacterModel; }
    /// Slot n (1 to 30), holding the figure of model type n - 1, or none.
    const std::shared_ptr<CharacterModel>& characterModel(int slot) const { return _slots.at(slot - 1).model; }

    /// The model type of a knight id: id / 100000, the named knights their own.
    static int knightModelType(int id);
    static int getInteger(const std::string* s);
    static std::string getFileNameByAnimType(BXConstants::CharacterAnimType animType);

private:
    friend struct Declared<CharacterModelController>;

    struct Slot {
        std::shared_ptr<CharacterModel> model;
        int imageId = 0;
        int modelId = 0;
    };

    void onLoaded() override;
    void update() override;
    void onDestroy() override;
    void release(Slot& slot);
    bool show(int modelType, int id);
    void dress(int head, int body, int equip1, int equip2, float scale);

    std::array<Slot, kSlots> _slots;
};

}  // namespace tw
