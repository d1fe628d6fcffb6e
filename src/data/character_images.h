#pragma once

#include <map>
#include <string>

#include "core/enums.h"
#include "engine/math/geometry.h"

namespace tw {

class Image;

/// Which body family (model type) and which of its images a knight or enemy is drawn with. An image id is
/// (model type + 1) × 100000 + variant; bosses have fixed variants, everyone else draws one once per character id.
class DataCharacterImages {
public:
    using ModelType = BXConstants::CharacterModelType;
    using Environment = BXConstants::BattleEnvironment;

    const int miniBossIndex = 8;
    const int largeBossIndex = 1;
    const int finalBossIndex = 2;
    /// The land decides an enemy's family.
    const std::map<Environment, int> normalEnemyModelType = {{Environment::Forest, 9},
                                                             {Environment::Glacier, 10},
                                                             {Environment::Lava, 11},
                                                             {Environment::Heaven, 29},
                                                             {Environment::UnderWorld, 28}};
    const std::map<Environment, int> largeBossModelType = {{Environment::Forest, 12},
                                                           {Environment::Glacier, 13},
                                                           {Environment::Lava, 14},
                                                           {Environment::Heaven, 16},
                                                           {Environment::UnderWorld, 15}};

    std::string getFileNameByAnimType(BXConstants::CharacterAnimType animType);
    /// A character without a row in its animation table is of the Forest's ordinary family.
    ModelType getEnemyType(int id, BXConstants::CharacterAnimType animType, Environment envierment,
                           EnemyType enemyType);
    /// The seven named knights have fixed families.
    int getCharatorImage(ModelType modelType, int id, bool isMiniBoss, bool isFinalBoss, bool isLargeBoss);
    int getCharatorImageByType(int modelType, int id, bool isMiniBoss, bool isFinalBoss, bool isLargeBoss);
    /// Lays the rare tag (a child "RareTag") across the foot of a knight's career icon, shown for the named knights
    /// only; its word is a translated label.
    void addRareKnightTag(Image& icon, int heroId, float scale);
};

/// What a knight looks like wherever it is drawn: its face (the head with its skin, eyes and mouth) and the hair laid
/// on it, both drawn from the knight's id alone. The figure, the card portraits and the turn strip's head all dress
/// from this one record, so the three never disagree.
struct KnightAppearance {
    std::string face;  ///< sprite path of the face
    std::string hair;  ///< sprite path of the hair, in the face's skin where it shows skin (an elf's ears)
    int hairNumber = 0;
    /// Where the hair's centre lies from the face's, in model units (a hundred source pixels).
    Vec2 hairOffset;
    /// The face's skin tone: 0 the drawings' own, up to 3 the darkest. Hands, ears and every other bare skin of the
    /// figure and the busts are shown in it.
    int skin = 0;

    bool operator==(const KnightAppearance&) const = default;
};

/// The skin tone of face number `number` (its sprite "face<number>"), from the faces' table; 0 for one not in it.
int faceSkin(int number);
/// The picture `path` with its bare skin in tone `skin`: its copy "<path>-skin<skin>" where the picture shows skin of
/// another tone, else the picture itself.
std::string inSkin(const std::string& path, int skin);

/// The appearance of knight `id` drawn as model type `modelType`: the Angel, the Elf and the Thief have hair families
/// of their own, every other knight the male or female family by `isMale`.
KnightAppearance knightAppearance(int id, int modelType, bool isMale);
/// The same for a knight known only by its id: its own model type and sex.
KnightAppearance knightAppearance(int id);
/// A knight id's model type: id / 100000, the named knights their own.
int knightModelTypeOf(int id);
/// The hair offsets of the hair families, by hair number.
Vec2 vampireHairOffset(int k);
Vec2 elfHairOffset(int k);
Vec2 angelHairOffset(int k);
Vec2 maleHairOffset(int k);
Vec2 femaleHairOffset(int k);

/// How many images a family has: rows of consecutive ids from its first, in file order.
int countImageVariants(int modelType);

}  // namespace tw
