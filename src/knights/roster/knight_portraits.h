#pragma once

#include <string>

#include "data/character_images.h"
#include "engine/math/color.h"

namespace tw {

class Image;

/// The card bust and career icon of a model number (the image row's model id, last five digits).
struct KnightPortrait {
    /// Empty when the number lies in no band: the card keeps what it had.
    std::string icon;
    /// Empty when the number is in its band but has no bust of its own.
    std::string portrait;
};
KnightPortrait portraitOfModel(int model);

/// The two kinds of bust: the square card portrait and the round head of the turn strip. Each is drawn without a head,
/// with its hat and hands on a layer of their own, so that any knight's face and hair fit between the two.
enum class BustKind { Card, TurnStrip };

/// Shows `bust` (a sprite path) on `image` with the face and hair of `look` where its head belongs and the bust's top
/// layer over them, both layers in the look's skin. An empty bust hides the face, the hair and the top.
void showBust(Image& image, const std::string& bust, BustKind kind, const KnightAppearance& look);
/// Tints a bust together with the face, hair and top shown on it.
void tintBust(Image& image, Color color);
/// The face, hair and top last shown on a bust, or empty paths when it shows none.
struct BustLayers {
    std::string face;
    std::string hair;
    std::string top;
};
BustLayers bustLayersOf(const Image& image);

/// Sets a card's bust, and its career icon when it has one, from a knight id. Beyond the bands (the Assassin, the
/// Pugilist) the card shows its career's icon and a fixed bust, so a reused card never keeps the last knight's.
void CharacterIcon(int characterId, Image* portrait, Image* careerIcon);

}  // namespace tw
