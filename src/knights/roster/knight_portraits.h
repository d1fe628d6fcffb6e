#pragma once

#include <string>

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

/// Sets a card's bust, and its career icon when it has one, from a knight id. Beyond the bands (the Assassin, the
/// Pugilist) the card shows its career's icon and a fixed bust, so a reused card never keeps the last knight's.
void CharacterIcon(int characterId, Image* portrait, Image* careerIcon);

}  // namespace tw
