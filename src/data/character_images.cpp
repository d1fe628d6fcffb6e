#include "data/character_images.h"

#include "core/translate.h"
#include "data/area_access.h"
#include "data/draws.h"
#include "data/table_cells.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tw {
namespace {

constexpr int kImageIdsPerType = 100000;
constexpr int kDefaultModelType = 9;
constexpr int kImageDrawKey = 9;
constexpr int kFirstNamedKnight = 10000001;
/// The families of the named knights 10000001 to 10000007.
constexpr int kNamedKnightTypes[] = {17, 18, 19, 20, 21, 26, 27};
/// Families whose highest image is kept for the mini boss.
constexpr int kNormalEnemyTypes[] = {9, 10, 11, 28, 29};

using ModelType = BXConstants::CharacterModelType;

constexpr char kRareTagName[] = "RareTag";
constexpr char kRareTagSprite[] = "Sprites/Frame/rare-tag";
constexpr char kRareTagKey[] = "RareTag";
// A sticker across the foot of the career badge; its word is a label, so it follows the language.
constexpr Vec2 kRareTagSize{92, 40};
constexpr float kRareTagFontSize = 27;

bool isNamedKnight(int id) {
    return id >= kFirstNamedKnight && id < kFirstNamedKnight + static_cast<int>(std::size(kNamedKnightTypes));
}

}  // namespace

int countImageVariants(int modelType) {
    int expected = (modelType + 1) * kImageIdsPerType + 1;
    int count = 0;
    const TableList images = area::manager().ReadCharatorImageCsv();
    for (const TableRow& row : *images) {
        if (cellText(row, "id") != std::to_string(expected)) continue;
        ++count;
        ++expected;
    }
    return count;
}

std::string DataCharacterImages::getFileNameByAnimType(BXConstants::CharacterAnimType animType) {
    const int value = static_cast<int>(animType);
    if (animType == BXConstants::CharacterAnimType::Enemy) return "enemyAnim";
    if (value >= 0 && value < static_cast<int>(BXConstants::CharacterAnimType::Enemy)) {
        return "knightAnim" + std::to_string(value);
    }
    return {};
}

ModelType DataCharacterImages::getEnemyType(int id, BXConstants::CharacterAnimType animType, Environment envierment,
                                            EnemyType enemyType) {
    const std::string name = getFileNameByAnimType(animType);
    const TableList table = name.empty() ? TableList() : area::manager().ReadAnimFromCSV(name);
    const TableRow* row = table ? table->findById(id) : nullptr;
    if (!row) return static_cast<ModelType>(kDefaultModelType);
    if (animType == BXConstants::CharacterAnimType::Enemy) {
        // An environment outside the five has no family; it falls back like a missing row.
        if (enemyType == EnemyType::Normal || enemyType == EnemyType::MiniBoss) {
            const auto type = normalEnemyModelType.find(envierment);
            return static_cast<ModelType>(type == normalEnemyModelType.end() ? kDefaultModelType : type->second);
        }
        if (enemyType == EnemyType::LargeBoss || enemyType == EnemyType::FinalBoss) {
            const auto type = largeBossModelType.find(envierment);
            return static_cast<ModelType>(type == largeBossModelType.end() ? kDefaultModelType : type->second);
        }
    }
    return static_cast<ModelType>(cellInt(*row, "modelType"));
}

int DataCharacterImages::getCharatorImage(ModelType modelType, int id, bool isMiniBoss, bool isFinalBoss,
                                          bool isLargeBoss) {
    int type = static_cast<int>(modelType);
    if (isNamedKnight(id)) type = kNamedKnightTypes[id - kFirstNamedKnight];
    return getCharatorImageByType(type, id, isMiniBoss, isFinalBoss, isLargeBoss);
}

int DataCharacterImages::getCharatorImageByType(int modelType, int id, bool isMiniBoss, bool isFinalBoss,
                                                bool isLargeBoss) {
    const int base = (modelType + 1) * kImageIdsPerType;
    if (isMiniBoss) return base + miniBossIndex;
    if (isLargeBoss) return base + largeBossIndex;
    if (isFinalBoss) return base + finalBossIndex;
    const int count = countImageVariants(modelType);
    const bool keepsTopForBoss =
        std::find(std::begin(kNormalEnemyTypes), std::end(kNormalEnemyTypes), modelType) != std::end(kNormalEnemyTypes);
    const int upper = keepsTopForBoss ? count : count + 1;
    return base + DataDraws::Rand(1, upper, id, kImageDrawKey);
}

void DataCharacterImages::addRareKnightTag(Image& icon, int heroId, float scale) {
    Ref<Object> tag = icon.object().find(kRareTagName);
    if (!tag) {
        tag = Object::create(kRareTagName, icon.object());
        tag->anchorMin = tag->anchorMax = {0.5f, 0};
        const Ref<Image> plate = tag->add<Image>();
        plate->setSprite(kRareTagSprite);
        plate->takesTaps = false;
        const Ref<Object> word = Object::create("Label", *tag);
        word->anchorMin = {0, 0};
        word->anchorMax = {1, 1};
        word->sizeDelta = {-12, -6};
        word->anchoredPosition = {0, 2};
        const Ref<Text> label = word->add<Text>();
        label->setKey(kRareTagKey);
        label->fontSize = kRareTagFontSize;
        label->outline = 3;
        label->drop = 2;
        label->color = Color::rgb(0xffc83d);
        label->takesTaps = false;
    }
    tag->setSize(kRareTagSize * scale);
    tag->setActive(isNamedKnight(heroId));
}

}  // namespace tw
