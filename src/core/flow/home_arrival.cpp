#include "core/flow/home_arrival.h"

#include "core/flow/kingdom_name.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/widgets/text.h"
#include "state/record_ref.h"
#include "state/records/player.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {

TW_COMPONENT(EHHomeArrival) {
    TW_FIELD(kingdomNameText);
}

void EHHomeArrival::start() {
    // The story's pages run at double speed until home.
    frameTime().scale = 1;
    const std::string name = BXDataManager::Instance().playerData->kingdomName();
    kingdomNameText->setText(shownKingdomName(name));
    // A kingdom that was never named (a home scene opened directly) shows no empty plate.
    if (const Ref<Object> plate = kingdomNameText->object().parent()) plate->setActive(!name.empty());
    if (const Ref<WMSoundManager> sound = BXGameManager::Instance().audioManager)
        sound->ChangeMusicTo("musicHomeScene");
}

}  // namespace tw
