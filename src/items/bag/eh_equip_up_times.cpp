/*
 * Shows an upgrade count on its badge: from 1 up the picture and number appear, at 0 or below the
 * picture goes off and the text empties.
 */
#include "items/bag/eh_equip_up_times.h"

#include <string>

#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tw {

TW_COMPONENT(EHEquipUpTimes) {
    TW_FIELD(equipUpImg);
    TW_FIELD(equipUpNumText);
}

void EHEquipUpTimes::initequipUpNum(int num) {
    equipUpNum = num;
    const bool shown = num >= 1;
    equipUpImg->object().setActive(shown);
    equipUpNumText->setText(shown ? std::to_string(num) : std::string());
}

}  // namespace tw
