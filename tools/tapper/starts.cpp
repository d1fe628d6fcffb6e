// The saves that random plays start from, made the way the journeys make theirs: by playing and by setting fields.
#include "tapper/tapper.h"

namespace tw {
namespace {

// A first launch: the logo, the opening and the tutorial are the tapper's to get through.
constexpr std::string_view kNew = R"(#!
)";

// Both larger saves open at home with the tutorial and the first-run gifts behind them...
constexpr std::string_view kPastTutorial = R"(#! --scene HomeScene
until visible BattleButton
set settings.openSceneAnimPlayed 1
set settings.tut_hire 1
set settings.tut_start_game 1
set settings.tut_deco 1
set settings.tut_forge 1
set settings.tut_jobs 1
set settings.PlayerVersion 20220411
set settings.allNewVersion true
set settings.lastSignUpTime 20270104
set settings.SignUpDone 1
)";

// ...and end with the team seated through the level select.
constexpr std::string_view kSeatTeam = R"(tap TeamButton
until visible AutoTeam
wait 0.6
tap AutoTeam
wait 0.5
tap TeamPanel/Window/Close
wait 1
tap LevelSelectPanel/Close
wait 1
)";

// Around level 50: a kingdom of level 3, six knights, some gold, gems, wood, stone, copper, armour and materials.
constexpr std::string_view kMiddle = R"(set playerData.kingdomLv 2
set playerData.maxPassLevel 50
set playerData.lastPassLevel 50
set playerData.newBestLevel 50
set playerData.SumMaxPassLevel 50
set playerData.n_coin 350000
set playerData.gem 400
set league.maxKnightNum 12
set dispatch.WoodNum 20000
set dispatch.StoneNum 15000
set dispatch.CopperNum 8000
hire 0 3
hire 1 3
hire 2 2
hire 3 4
hire 4 2
hire 5 3
set armor90._gdeSchema Armor
set armor90.id 10005
set armor90.lv 1
set armor90.num 2
set armor90.index 90
set playerData.armors armor90
set Material10006._gdeSchema EHMaterial
set Material10006.id 10006
set Material10006.num 12
set Material10048._gdeSchema EHMaterial
set Material10048.id 10048
set Material10048.num 30
set playerData.materials Material10006,Material10048
restart
until visible BattleButton
wait 3
wait 1
tap BattleButton
until visible TeamButton
wait 0.6
)";

// The fifth rebirth, at level 380 of the sixth run; the best, 420, was reached in the run before, whose dimension let
// it climb to 500. Every rebirth kept the knights and their stars and took their levels, the gold, the buildings and
// the jobs, so all of those are this run's: eighteen knights near the top of their stars, the castle rebuilt, gold and
// wood from this run. Elf stones are the five rebirths' pay less eight relics bought and raised; crystals come from
// the shadow hall's quests, medals and essence from the store and the forge. The rebirth lessons, the chapters' lesson
// and the first star-up and share visits are long behind; the later features' first visits are left to the tapper.
constexpr std::string_view kLate = R"(set playerData.kingdomLv 21
set playerData.dimension 5
set playerData.maxPassLevel 380
set playerData.lastPassLevel 380
set playerData.newBestLevel 420
set playerData.SumMaxPassLevel 421
set playerData.n_coin 4800000000
set playerData.gem 2600
set league.maxKnightNum 40
set playerData.n_elfStone 2400
set playerData.n_crystal 30
set playerData.n_medal 120
set playerData.n_essence 900
set settings.firstTimePass100 1
set settings.tut_reborn 1
set settings.tut_reborn_enter_congress 1
set settings.FirstTimeShowRelicStore 1
set settings.IsShowCrossTip false
set settings.GetElfStoneCompensation 1
set settings.newTuts true,true,false,false,false,false,false,false,false,false,false,true,false,false,false,false,false,false,false,false,false,false,false,false,false,false,false,false,false,false
set Relic0.isOwned true
set Relic1.isOwned true
set Relic1.upLv 2
set Relic2.isOwned true
set Relic3.isOwned true
set Relic4.isOwned true
set Relic5.isOwned true
set Relic5.upLv 1
set Relic6.isOwned true
set Relic6.upLv 3
set Relic7.isOwned true
set playerData.addHpPerc 592
set playerData.addStrPerc 704
set playerData.addGoldPerc 560
set playerData.addMgDmgPerc 240
set playerData.addMpPerc 240
set decorations.WallLv 18
set decorations.GardenLv 18
set decorations.CongressHallLv 16
set decorations.KnightResidenceLv 16
set decorations.KnightRestaurantLv 14
set decorations.AltarLv 12
set decorations.StableLv 12
set decorations.UtilityRoomLv 10
set decorations.MageHallLv 10
set decorations.MainCastleExp 120
set dispatch.WoodNum 2000000
set dispatch.StoneNum 15000
set dispatch.CopperNum 8000
hire 0 3
hire 1 3
hire 2 2
hire 3 4
hire 4 2
hire 5 3
hire 6 4
hire 7 5
hire 8 5
hire 9 4
hire 10 5
hire 0 5
hire 1 4
hire 2 5
hire 3 3
hire 4 4
hire 5 5
hire 6 2
set hero1.n_exp 26000
set hero2.n_exp 26000
set hero3.n_exp 4600
set hero4.n_exp 84000
set hero5.n_exp 4600
set hero6.n_exp 26000
set hero7.n_exp 84000
set hero8.n_exp 190000
set hero9.n_exp 190000
set hero10.n_exp 84000
set hero11.n_exp 190000
set hero12.n_exp 190000
set hero13.n_exp 84000
set hero14.n_exp 190000
set hero15.n_exp 26000
set hero16.n_exp 84000
set hero17.n_exp 190000
set hero18.n_exp 4600
set armor90._gdeSchema Armor
set armor90.id 10005
set armor90.lv 1
set armor90.num 2
set armor90.index 90
set armor91._gdeSchema Armor
set armor91.id 10003
set armor91.lv 3
set armor91.num 4
set armor91.index 91
set handheld91._gdeSchema Handheld
set handheld91.id 10015
set handheld91.handheldType 2
set handheld91.lv 2
set handheld91.num 3
set handheld91.upLv 1
set handheld91.index 91
set playerData.handhelds handheld1,handheld91
set playerData.armors armor90,armor91
set Material10006._gdeSchema EHMaterial
set Material10006.id 10006
set Material10006.num 12
set Material10048._gdeSchema EHMaterial
set Material10048.id 10048
set Material10048.num 300
set Material10053._gdeSchema EHMaterial
set Material10053.id 10053
set Material10053.num 80
set playerData.materials Material10006,Material10048,Material10053
restart
until visible BattleButton
wait 3
wait 1
tap BattleButton
until visible TeamButton
wait 0.6
)";

}  // namespace

std::string_view startScript(TapperStart start) {
    static const std::string middle = std::string(kPastTutorial) + std::string(kMiddle) + std::string(kSeatTeam);
    static const std::string late = std::string(kPastTutorial) + std::string(kLate) + std::string(kSeatTeam);
    switch (start) {
        case TapperStart::Middle: return middle;
        case TapperStart::Late: return late;
        default: return kNew;
    }
}

}  // namespace tw
