#pragma once

#include <array>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class Button;
class Image;

/// Chooses whether the kingdom's lord is a man or a woman: two buttons flip the portrait frame, and confirming stores
/// the choice in the player record.
class EHSelectSex : public Component {
public:
    Ref<Image> headImg;
    std::array<Sprite, 2> headSps;
    Ref<Button> maleBtn;
    Ref<Button> femaleBtn;
    Ref<Image> maleImg;
    std::array<Sprite, 2> maleSps;
    Ref<Image> femaleImg;
    std::array<Sprite, 2> femaleSps;
    Ref<Object> frameImg;
    bool isMale = true;
    /// Seconds of each half of the flip.
    float ANIMTIME = 0.2f;

    static constexpr int kMan = 1;
    static constexpr int kWoman = 2;

    void initSelectPanel();
    void maleBtnTapped();
    void femaleBtnTapped();
    void confirmBtnTapped();
    /// Stores the choice without closing anything: for a panel that holds the choice among other fields.
    void storeChoice() const;

private:
    void start() override { initSelectPanel(); }
    Sequence IEChange(bool toMale);
};

}  // namespace tw
