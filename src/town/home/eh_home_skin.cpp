/*
 * Sets the look of the town home for one dimension. changeSkinByDimension gives six images one
 * shared opacity, hides the whole list of chickens and then hands a flock number to
 * showChikenGroup. That method only switches objects on, so the hiding has to come first.
 */
#include "town/home/eh_home_skin.h"

#include <algorithm>

#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "platform/log.h"

namespace tw {
namespace {
constexpr int kAlphaPerDimension = 15;
constexpr int kFullAlpha = 255;
constexpr int kFlocks = 5;
}  // namespace

TW_COMPONENT(EHHomeSkin) {
    TW_FIELD(imgBg);
    TW_FIELD(imgTower);
    TW_FIELD(imgSend);
    TW_FIELD(imgStore);
    TW_FIELD(imgKnights);
    TW_FIELD(imgWeaponshop);
    TW_FIELD(chickens);
    TW_FIELD(chickensGroup1);
    TW_FIELD(chickensGroup2);
    TW_FIELD(chickensGroup3);
    TW_FIELD(chickensGroup4);
    TW_FIELD(chickensGroup5);
    TW_FIELD(testIndex);
    TW_OPERATION(changeSkinByDimension);
    TW_OPERATION(showChikenGroup);
    TW_OPERATION(TestHomeSkin);
    TW_OPERATION(changeSkin);
}

int EHHomeSkin::overlayAlpha(int dimension) {
    // Dimension 4 gives 60 and dimension 17 gives exactly 255; from 18 on the cap holds the result
    // at 255.
    return std::min(kAlphaPerDimension * dimension, kFullAlpha);
}

void EHHomeSkin::changeSkinByDimension(int dimension) {
    logInfo("Home look of dimension {}", dimension);
    // Dimension 0 leaves the images and chickens as they already are.
    if (dimension == 0) return;
    const float alpha = static_cast<float>(overlayAlpha(dimension)) / kFullAlpha;
    for (const Ref<Image>& image : {imgBg, imgTower, imgSend, imgStore, imgKnights, imgWeaponshop})
        image->color = Color{}.withAlpha(alpha);
    for (const Ref<Object>& chicken : chickens) chicken->setActive(false);
    showChikenGroup(BXDataManager::Rand(0, kFlocks, dimension, 0));
}

void EHHomeSkin::showChikenGroup(int index) {
    if (index < 0) return;
    const std::vector<Ref<Object>>* flocks[] = {&chickensGroup1, &chickensGroup2, &chickensGroup3, &chickensGroup4,
                                                &chickensGroup5};
    // The remainder keeps the lookup inside the array: index 7 gives 2, which is chickensGroup3.
    for (const Ref<Object>& chicken : *flocks[index % kFlocks]) chicken->setActive(true);
}

void EHHomeSkin::TestHomeSkin() {
    changeSkinByDimension(testIndex);
    // Each call shows the next dimension; testIndex starts at 1, since 0 would change nothing.
    ++testIndex;
}

}  // namespace tw
