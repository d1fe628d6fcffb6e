/*
 * Turns a knight id into a career icon and a bust built from layers. CharacterIcon finds the
 * knight's model number, portraitOfModel looks it up in the bands, and showBust puts the face, the
 * hair and the top on the image as child objects. tintBust and bustLayersOf find those children
 * again by name, so the scene tree itself holds the state and nothing is cached here.
 */
#include "knights/roster/knight_portraits.h"

#include <array>

#include "data/data_manager.h"
#include "engine/widgets/image.h"
#include "knights/hire/hire_rules.h"

namespace tw {
namespace {

struct Band {
    int from;
    int to;
    const char* icon;
    int firstNumber;
    int lastNumber;
    const char* portrait;
};

// Splits long ids by division and remainder: 1200403 gives 12 in front and 403 as the last five
// digits.
constexpr int kModelDigits = 100000;

// The bands do not overlap, so the first match is the sole one. Numbers in the gaps, such as 5,
// 106 or 404, belong to none, and the low end of the first band takes in negative numbers.
constexpr std::array<Band, 9> kBands = {{
    {-2147483647, 4, "iconOccupation9", 1, 4, "warrior"},
    {6, 105, "iconOccupation8", 101, 105, "angel"},
    {107, 205, "iconOccupation2", 201, 205, "archer"},
    {207, 304, "iconOccupation7", 301, 304, "death"},
    {306, 403, "iconOccupation5", 401, 403, "human"},
    {406, 505, "iconOccupation1", 501, 505, "magician"},
    {507, 605, "iconOccupation3", 601, 605, "spirit"},
    {607, 706, "iconOccupation4", 701, 706, "pastor"},
    {707, 805, "iconOccupation6", 801, 805, "paladin"},
}};

// The Tramp's third look and the Priest's sixth borrow other busts.
std::string bustOf(const Band& band, int model) {
    // Tested before the general rule, which would turn 403 into "human03" and 706 into "pastor06".
    if (model == 403) return "human04";
    if (model == 706) return "human03";
    // Busts count from 1 within their band and are padded to two digits: 203 gives 203 - 201 + 1 =
    // 3, so "archer03".
    const int k = model - band.firstNumber + 1;
    return std::string(band.portrait) + (k < 10 ? "0" : "") + std::to_string(k);
}

// These names are the sole link between the function that creates the layers and those that find
// them later. The hair is a child of the face, the other two are children of the bust's image.
constexpr char kFaceLayer[] = "BustFace";
constexpr char kHairLayer[] = "BustHair";
constexpr char kTopLayer[] = "BustTop";
constexpr char kTopSuffix[] = "-top";

/// Where each bust's drawing leaves its head, as fractions of the bust (y up): the face's box drawn at the bust's
/// scale.
struct HeadPlace {
    Vec2 min;
    Vec2 max;
};
// The card's box is centred and spans about 87% of the width; the strip's is about 84% wide with
// its middle at 0.47, a little to the left.
constexpr HeadPlace kCardHead{{0.0639f, 0.0745f}, {0.9361f, 0.8012f}};
constexpr HeadPlace kStripHead{{0.0506f, 0.0953f}, {0.8939f, 0.7981f}};

// Finds the layer or creates it, so a card that is filled many times does not gather extra
// children.
Ref<Image> layer(Object& parent, const char* name) {
    Ref<Object> found = parent.find(name);
    if (!found) {
        found = Object::create(name, parent);
        found->scale = {1, 1};
        // With no extra size and no offset the layer fills exactly the box set by its anchors, and
        // so follows the bust at whatever size it is drawn.
        found->sizeDelta = {};
        found->anchoredPosition = {};
    }
    const Ref<Image> image = found->getOrAdd<Image>();
    // Otherwise the layer would catch taps meant for the card beneath it.
    image->takesTaps = false;
    return image;
}

std::string spritePath(const Object& parent, const char* name) {
    const Ref<Object> found = parent.find(name);
    // A hidden layer keeps its last sprite, so it must count as empty or an old face would be
    // reported.
    if (!found || !found->activeSelf()) return {};
    const Ref<Image> image = found->get<Image>();
    return image ? std::string(image->sprite().path()) : std::string();
}

}  // namespace

void showBust(Image& image, const std::string& bust, BustKind kind, const KnightAppearance& look) {
    Object& holder = image.object();
    // A bust without a face is still drawn, but bare; the layers need both.
    const bool shown = !bust.empty() && !look.face.empty();
    if (!bust.empty()) image.setSprite(inSkin(bust, look.skin));
    if (!shown) {
        // The hair needs no entry here, as it disappears with the face that is its parent.
        for (const char* name : {kFaceLayer, kTopLayer})
            if (const Ref<Object> found = holder.find(name)) found->setActive(false);
        return;
    }
    const HeadPlace& place = kind == BustKind::Card ? kCardHead : kStripHead;
    const Ref<Image> face = layer(holder, kFaceLayer);
    face->object().anchorMin = place.min;
    face->object().anchorMax = place.max;
    face->setSprite(look.face);
    face->object().sizeDelta = {};
    face->object().setActive(true);

    // The hair sits on the face as the figure lays it: its own size and offset against the face's, in model units.
    const Ref<Image> hair = layer(face->object(), kHairLayer);
    // Starts by covering the whole face. This stays in force when the face sprite has no size,
    // where the division below is impossible.
    hair->object().anchorMin = {0, 0};
    hair->object().anchorMax = {1, 1};
    hair->setSprite(look.hair);
    // Both sprites must be set before this point, since the sizes are read from them.
    const Vec2 faceSize = face->sprite().size();
    const Vec2 hairSize = hair->sprite().size();
    if (faceSize.x > 0 && faceSize.y > 0) {
        constexpr float kSourcePixelsPerModelUnit = 100;
        // With a face 200 pixels wide, hair 240 wide and an x offset of 0.1, span is 1.2 and shift
        // is 0.1 * 100 / 200 = 0.05. The anchors run from -0.05 to 1.15, so the hair reaches past
        // the face on both sides.
        const Vec2 span{hairSize.x / faceSize.x, hairSize.y / faceSize.y};
        const Vec2 shift{look.hairOffset.x * kSourcePixelsPerModelUnit / faceSize.x,
                         look.hairOffset.y * kSourcePixelsPerModelUnit / faceSize.y};
        hair->object().anchorMin = {0.5f - span.x / 2 + shift.x, 0.5f - span.y / 2 + shift.y};
        hair->object().anchorMax = {0.5f + span.x / 2 + shift.x, 0.5f + span.y / 2 + shift.y};
    }
    hair->object().sizeDelta = {};

    const Ref<Image> top = layer(holder, kTopLayer);
    top->object().anchorMin = {0, 0};
    top->object().anchorMax = {1, 1};
    // The hands and ears are in the face's skin.
    top->setSprite(inSkin(bust + kTopSuffix, look.skin));
    top->object().sizeDelta = {};
    // Needed on a reused card, where an earlier call without a face may have hidden this layer.
    top->object().setActive(true);
    // The top goes over the face.
    top->object().setSiblingIndex(face->object().siblingIndex() + 1);
    // New layers do not know the tint the bust already has, so its present colour is passed on to
    // them.
    tintBust(image, image.color);
}

void tintBust(Image& image, Color color) {
    image.color = color;
    Object& holder = image.object();
    for (const char* name : {kFaceLayer, kTopLayer}) {
        const Ref<Object> found = holder.find(name);
        // A bust without layers is normal here; then just the image itself is tinted.
        if (!found) continue;
        if (const Ref<Image> layered = found->get<Image>()) layered->color = color;
        if (const Ref<Object> hair = found->find(kHairLayer))
            if (const Ref<Image> strands = hair->get<Image>()) strands->color = color;
    }
}

BustLayers bustLayersOf(const Image& image) {
    const Object& holder = image.object();
    BustLayers layers{spritePath(holder, kFaceLayer), {}, spritePath(holder, kTopLayer)};
    // The hair's own active flag stays on when the face is hidden, so the face has to be checked
    // first.
    if (!layers.face.empty())
        if (const Ref<Object> face = holder.find(kFaceLayer)) layers.hair = spritePath(*face, kHairLayer);
    return layers;
}

KnightPortrait portraitOfModel(int model) {
    for (const Band& band : kBands) {
        if (model < band.from || model > band.to) continue;
        KnightPortrait found{band.icon, {}};
        // In the band 107 to 205, model 203 gives the icon and "archer03", while 150 gives the
        // icon and an empty portrait.
        if (model >= band.firstNumber && model <= band.lastNumber) found.portrait = bustOf(band, model);
        return found;
    }
    return {};
}

void CharacterIcon(int characterId, Image* portrait, Image* careerIcon) {
    BXDataManager& dm = BXDataManager::Instance();
    const int career = hire::careerOfCode(DataKnights::getHeroCareerById(characterId));
    const auto modelType = static_cast<BXConstants::CharacterModelType>(characterId / kModelDigits);
    // The row may be null; the lookup then yields an empty portrait and the career decides below.
    const TableRow* row = dm.ReadCharatorImageItem(dm.getCharatorImage(modelType, characterId, false, false, false));
    KnightPortrait found =
        row ? portraitOfModel(DataTables::getInteger(*row, "modelid") % kModelDigits) : KnightPortrait{};
    // An empty icon means no row or no band. A known row still gets its career's icon and the
    // "empty" bust; without a row, a career other than the two named leaves the card untouched.
    if (found.icon.empty()) {
        // The new classes have busts of their own but no band.
        if (career == static_cast<int>(CareerType::Assassin))
            found = {"Frame/career9", "assassin01"};
        else if (career == static_cast<int>(CareerType::Pugilist))
            found = {"Frame/career10", "pugilist01"};
        else if (!row)
            return;
        else
            found = {"Frame/career" + std::to_string(career), "empty"};
    }
    if (careerIcon) careerIcon->setSprite("Sprites/" + found.icon);
    if (portrait && !found.portrait.empty()) {
        // The empty look makes showBust hide the face, hair and top that the previous knight left
        // on the card.
        const bool bare = found.portrait == "empty";
        showBust(*portrait, "Sprites/" + found.portrait, BustKind::Card,
                 bare ? KnightAppearance{} : knightAppearance(characterId));
    }
}

}  // namespace tw
