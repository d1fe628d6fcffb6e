#pragma once

#include <map>
#include <string>

#include "core/enums.h"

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

/// How many images a family has: rows of consecutive ids from its first, in file order.
int countImageVariants(int modelType);

}  // namespace tw
