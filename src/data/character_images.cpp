/*
 * Chooses the pictures of knights and enemies: a face, skin and hair for a knight, and an image id
 * for any character. Both start from a model type, which comes from the id, an animation table or
 * the environment. The choices are draws seeded with the character's id and a fixed key, so a
 * character keeps its look without it being saved. Changing a key, a range or the order of a table
 * would therefore change characters that players already have. The seven named knights have model
 * types of their own, which take precedence over the usual rule.
 */
#include "data/character_images.h"

#include <fmt/format.h>
#include <charconv>

#include "core/translate.h"
#include "data/area_access.h"
#include "data/draws.h"
#include "data/table_cells.h"
#include "engine/render/sprite.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tw {
namespace {

// Knight ids and image ids use this step differently. Knight id 512345 belongs to type 5, as
// 512345 / 100000 = 5, while the images of type 5 start at (5 + 1) × 100000 + 1 = 600001.
constexpr int kImageIdsPerType = 100000;
// The fallback wherever a table row or an environment gives no type.
constexpr int kDefaultModelType = 9;
constexpr int kImageDrawKey = 9;
constexpr int kFirstNamedKnight = 10000001;
/// The families of the named knights 10000001 to 10000007.
constexpr int kNamedKnightTypes[] = {17, 18, 19, 20, 21, 26, 27};
/// Families whose highest image is kept for the mini boss.
constexpr int kNormalEnemyTypes[] = {9, 10, 11, 28, 29};

using ModelType = BXConstants::CharacterModelType;

// Doubles as the key by which `addRareKnightTag` finds the tag it made before; a second child of
// this name under an icon would confuse it.
constexpr char kRareTagName[] = "RareTag";
constexpr char kRareTagSprite[] = "Sprites/Frame/rare-tag";
constexpr char kRareTagKey[] = "RareTag";
// A sticker across the foot of the career badge; its word is a label, so it follows the language.
constexpr Vec2 kRareTagSize{92, 40};
constexpr float kRareTagFontSize = 27;

// These three types have head pictures of their own. The others choose between the male and female
// sets.
constexpr int kAngelModelType = 8;
constexpr int kElfModelType = 7;
constexpr int kThiefModelType = 5;
// Used for a head number that the offset tables do not list.
constexpr Vec2 kDefaultHairOffset{0, 0.053f};
// Seed keys of the appearance's draws; 9 is shared with the knight's suit and image variant on purpose.
constexpr int kFaceRollKey = 113;
/// The face of the few whose roll passes 94.
constexpr int kRareFace = 5;
constexpr int kFaceKey = 9;
constexpr int kHairKey = 9;

// Also the bounds check for indexing `kNamedKnightTypes`, so a further named knight needs just one
// more entry there, with the next id.
bool isNamedKnight(int id) {
    return id >= kFirstNamedKnight && id < kFirstNamedKnight + static_cast<int>(std::size(kNamedKnightTypes));
}

// `from_chars` ignores the device's locale, so "0.05" reads the same where a comma is the decimal
// sign. Empty or unreadable text gives 0.
float readFloat(const std::string& text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : 0;
}

// Compares the index as text, so a cell must read "7", not "07", to match head 7. The first match
// wins.
Vec2 tableHairOffset(std::string_view table, int k) {
    const TableList rows = area::manager().ReadFromCSV(table);
    const std::string index = std::to_string(k);
    for (const TableRow& row : rows) {
        if (cellText(row, "index") == index)
            return {readFloat(cellText(row, "offsetX")), readFloat(cellText(row, "offsetY"))};
    }
    return kDefaultHairOffset;
}

// Head numbers start at 1 and the array at 0, so head 1 takes `offsets[0]`.
Vec2 fixedHairOffset(const Vec2 (&offsets)[5], int k) {
    return k >= 1 && k <= 5 ? offsets[k - 1] : kDefaultHairOffset;
}

}  // namespace

Vec2 vampireHairOffset(int k) {
    static const Vec2 offsets[5] = {
        {-0.005f, 0.02931f}, {-0.0101f, 0.0348f}, {-0.0101f, 0.0448f}, {-0.02f, 0.0499f}, {-0.01f, 0.0346f}};
    return fixedHairOffset(offsets, k);
}

Vec2 elfHairOffset(int k) {
    static const Vec2 offsets[5] = {
        {-0.0152f, 0.0001f}, {-0.0256f, 0.055f}, {-0.0204f, 0.0489f}, {-0.0197f, 0.0137f}, {-0.0106f, 0.0298f}};
    return fixedHairOffset(offsets, k);
}

Vec2 angelHairOffset(int k) {
    static const Vec2 offsets[5] = {
        {-0.045f, 0.0099f}, {-0.03f, 0.0098f}, {-0.0399f, 0.0204f}, {-0.035f, 0.02f}, {-0.045f, 0.0099f}};
    return fixedHairOffset(offsets, k);
}

Vec2 maleHairOffset(int k) {
    return tableHairOffset("maleHeadOffset", k);
}

Vec2 femaleHairOffset(int k) {
    return tableHairOffset("femaleHeadOffset", k);
}

// Gives 0 for a face without a row, and `inSkin` then looks for a picture ending in "-skin0".
int faceSkin(int number) {
    const std::string index = std::to_string(number);
    const TableList rows = area::manager().ReadFromCSV("faceSkins");
    for (const TableRow& row : rows) {
        if (cellText(row, "index") == index) return cellInt(row, "skin");
    }
    return 0;
}

// Loading the sprite is the test for whether the toned picture exists. With skin 2, ".../a3"
// becomes ".../a3-skin2" if that loads and stays ".../a3" otherwise, so a head drawn in one tone
// only still shows.
std::string inSkin(const std::string& path, int skin) {
    std::string toned = fmt::format("{}-skin{}", path, skin);
    return Sprite::load(toned) ? toned : path;
}

// Draws the face first, because its skin decides which tone of the hair picture is used.
KnightAppearance knightAppearance(int id, int modelType, bool isMale) {
    KnightAppearance look;
    const int roll = DataDraws::Rand(1, 100, id, kFaceRollKey);
    // A roll of 95 or more gives face 5. The ordinary draw covers that number as well, so face 5
    // does not prove a high roll.
    const int face = roll > 94 ? kRareFace : DataDraws::Rand(1, 38, id, kFaceKey);
    look.face = fmt::format("Sprites/AnimationImage/face/face{:02}", face);
    look.skin = faceSkin(face);
    const char* family = nullptr;
    Vec2 (*offset)(int) = nullptr;
    int hairs = 0;
    // Each branch must set all three values, since the call through `offset` below relies on it.
    // The special types are tested before the sex, so for them `isMale` has no effect.
    if (modelType == kAngelModelType) {
        family = "angelHead", offset = angelHairOffset, hairs = 5;
    } else if (modelType == kElfModelType) {
        family = "elfHead", offset = elfHairOffset, hairs = 5;
    } else if (modelType == kThiefModelType) {
        family = "vampireHead", offset = vampireHairOffset, hairs = 5;
    } else if (isMale) {
        family = "maleHead", offset = maleHairOffset, hairs = 54;
    } else {
        family = "femaleHead", offset = femaleHairOffset, hairs = 39;
    }
    // The upper bound is exclusive, hence the + 1: five heads draw 1 to 5. One number serves both
    // picture and offset, which keeps the hair seated on its own head.
    look.hairNumber = DataDraws::Rand(1, hairs + 1, id, kHairKey);
    look.hair = inSkin(fmt::format("Sprites/AnimationImage/{}/a{}", family, look.hairNumber), look.skin);
    look.hairOffset = offset(look.hairNumber);
    return look;
}

// Named ids must be caught before the division: 10000002 is type 18 by the list, but would divide
// to 100.
int knightModelTypeOf(int id) {
    if (isNamedKnight(id)) return kNamedKnightTypes[id - kFirstNamedKnight];
    return id / kImageIdsPerType;
}

KnightAppearance knightAppearance(int id) {
    return knightAppearance(id, knightModelTypeOf(id), area::manager().GetHeroDataByID(id, 0).isMale);
}

// Counts the images numbered without a gap from the type's first id, in one pass, so the table
// must list them in ascending order. For type 9, rows 1000001, 1000002 and 1000004 give 2: the gap
// ends the count.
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

// Relies on `Enemy` being numbered after all the knight animations, whose value becomes the
// table's number. Any other value gives an empty name, which `getEnemyType` takes as no table.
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
    // Comes before the enemy rules, so an enemy without a row in its table gets the default type
    // whatever its environment.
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
    // Reached by knights, whose type stands in the row itself, and by enemies of a kind not
    // handled above.
    return static_cast<ModelType>(cellInt(*row, "modelType"));
}

// For a named knight the type passed in is ignored: 10000006 uses 26, so its images start from
// 2700000.
int DataCharacterImages::getCharatorImage(ModelType modelType, int id, bool isMiniBoss, bool isFinalBoss,
                                          bool isLargeBoss) {
    int type = static_cast<int>(modelType);
    if (isNamedKnight(id)) type = kNamedKnightTypes[id - kFirstNamedKnight];
    return getCharatorImageByType(type, id, isMiniBoss, isFinalBoss, isLargeBoss);
}

int DataCharacterImages::getCharatorImageByType(int modelType, int id, bool isMiniBoss, bool isFinalBoss,
                                                bool isLargeBoss) {
    const int base = (modelType + 1) * kImageIdsPerType;
    // Bosses have fixed places in their family, so they need neither the count nor a draw. If
    // several flags are set, the first one tested wins: mini, then large, then final.
    if (isMiniBoss) return base + miniBossIndex;
    if (isLargeBoss) return base + largeBossIndex;
    if (isFinalBoss) return base + finalBossIndex;
    const int count = countImageVariants(modelType);
    const bool keepsTopForBoss =
        std::find(std::begin(kNormalEnemyTypes), std::end(kNormalEnemyTypes), modelType) != std::end(kNormalEnemyTypes);
    // With four images, a normal enemy's family draws 1 to 3 and leaves the fourth to the mini
    // boss; any other family draws 1 to 4.
    const int upper = keepsTopForBoss ? count : count + 1;
    return base + DataDraws::Rand(1, upper, id, kImageDrawKey);
}

// May be called again on the same icon, as when it is given another knight: the tag is built once,
// and later calls only set its size and whether it shows.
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
        // The anchors stretch the word over the whole plate, so a negative size is a margin: at
        // scale 1 it leaves 80 by 34 of the 92 by 40.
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
    // Hides the tag instead of removing it, and has to run on each call: otherwise an icon that
    // last showed a named knight would keep the sticker for an ordinary one.
    tag->setActive(isNamedKnight(heroId));
}

}  // namespace tw
