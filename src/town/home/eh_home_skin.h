#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tw {

class Image;

/// The home's look by dimension: six overlays that grow more opaque with each dimension, and one of five flocks of
/// chickens, always the same one for a dimension.
class EHHomeSkin : public Component {
public:
    Ref<Image> imgBg;
    Ref<Image> imgTower;
    Ref<Image> imgSend;
    Ref<Image> imgStore;
    Ref<Image> imgKnights;
    Ref<Image> imgWeaponshop;
    std::vector<Ref<Object>> chickens;
    std::vector<Ref<Object>> chickensGroup1;
    std::vector<Ref<Object>> chickensGroup2;
    std::vector<Ref<Object>> chickensGroup3;
    std::vector<Ref<Object>> chickensGroup4;
    std::vector<Ref<Object>> chickensGroup5;
    int testIndex = 1;

    void changeSkinByDimension(int dimension);
    /// Shows flock (index mod 5) + 1; a negative index shows none.
    void showChikenGroup(int index);
    void TestHomeSkin();
    void changeSkin() {}

    /// The overlays' opacity in a dimension, on the 0 to 255 scale.
    static int overlayAlpha(int dimension);
};

}  // namespace tw
