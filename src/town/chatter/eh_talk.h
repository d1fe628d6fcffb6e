#pragma once

#include <random>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/scene/component.h"

namespace tw {

class CharacterModelController;
class Text;

/// The battle team standing about the home yard: each knight on a spawn point of its own, with its shadow, and one
/// of them saying a line that changes every ten seconds.
class EHTalk : public Component {
public:
    /// The places in the yard, clear of the plates and the book.
    std::vector<Ref<Object>> spawnPos;
    /// Places in front, from where the speaker's bubble stays clear of the plates too.
    std::vector<Ref<Object>> talkPos;
    /// One figure, mover, shadow and speech bubble for each team seat.
    std::vector<Ref<CharacterModelController>> unit_character_models;
    std::vector<Ref<Object>> characters;
    std::vector<Ref<Object>> shadows;
    std::vector<Ref<Object>> talks;
    std::vector<Ref<Text>> talksContent;
    /// The seat whose knight speaks.
    int talkIndex = 0;
    /// How far from each side of the screen the bubble stays, in canvas units: the round buttons at the sides of the
    /// home and their names stand there, over the map.
    float clearOfSides = 0;

    static constexpr int kLines = 20;
    static constexpr float kLineSeconds = 10;
    static constexpr float kFigureScale = 0.5f;

    void setupHeroes();
    void autoTalk();

    /// Moves the speaker's bubble sideways, no further than needed, to lie between the side bands.
    void keepBubbleClear();

private:
    void start() override;
    void lateUpdate() override { keepBubbleClear(); }
    Sequence IEAutoTalk();
    void standInDepth();
    /// Uniform in [0, count).
    int draw(std::size_t count);

    std::mt19937 _chance;
    /// Where each bubble stands over its knight's head, before it is moved clear.
    std::vector<Vec2> _bubbleRests;
};

}  // namespace tw
