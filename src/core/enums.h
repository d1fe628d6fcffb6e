#pragma once

#include "engine/enum.h"

/// The enumerations that several features share. Some names and numbers are saved or shown: do not tidy them.
namespace tw::BXConstants {

// Editions, platform and ads

/// The edition of the game.
TW_ENUM(ChannelType, IOS, OFFICIAL, TAPTAP, GP, ADSONLY, ORLISK);
TW_ENUM(DeviceTyoe, Andriod, Iphone, Ipad);
TW_ENUM(ShareType, ALL, WeiBo, WechatMoments);
/// What a rewarded ad pays for. The names are sent as analytics labels.
TW_ENUM(AdsRewardType, REVIVE, DOUBLECOIN, COIN500, Gem5, CoinGem10, Gem10, Gem100, Gem500, Gem1000, KnightsRefresh,
        GoodsRefresh, RandomEquip, FreeCoin, UpgadeEquip, DiaKnights, LuckyWheel, Gem20, Gem20Store, DoubleAbility,
        AdsHire, AdsHeroSummon, AdsDailyGold, AdsDailyGem, AdsAchievement, AdsBattleSpeed, DailyNoviceGift, NewClass,
        Gem195, Gem30, NewerGift, None);
TW_ENUM(InterstitialAdsType, BackToHomeScene);
TW_ENUM(BannerAdsType, BackToHomeScene);
TW_ENUM(NovinceGiftType, NovinceGiftType1, NovinceGiftType2, NovinceGiftType3);

// Runs and battle

/// The kind of run.
TW_ENUM(GameType, Normal, Hut, Mountain, DimensionBoss);
TW_ENUM(CharacterType, Hero, Enemy);
TW_ENUM(StateType, Idle, Action, Hurt, Die);
TW_ENUM(HeroType, Mage, Soldier, Thief, Healer, Knight);
TW_ENUM(EnemyType, Normal = 1, MiniBoss, LargeBoss, FinalBoss, None = 0);
TW_ENUM(EnemyBornType, WALK, JUMP, SlIDE);
/// `Count` is one past the last.
TW_ENUM(BattleEnvironment, Forest = 1, Glacier, Lava, Heaven, UnderWorld, Count);
TW_ENUM(PassiveSkill, Weakness, Focus);
TW_ENUM(HealthType, Normal, Poisoning);
TW_ENUM(BlindType, None, Blind);
TW_ENUM(DefenseType, None, Defense, SuperDefense);
TW_ENUM(RageType, None, Rage);
TW_ENUM(TauntType, None, Taunt);
TW_ENUM(SleepType, None, Sleep);
TW_ENUM(HideType, None, Hide);
TW_ENUM(HpAddType, None, AddHp);
TW_ENUM(MpAddType, None, AddMp);

// Knights and character models

/// The names are translation keys, and the numbers go into knight ids.
TW_ENUM(CareerType, Soldier, Mage, Priest, Archer, Paladin, Thief, Tramp, Elf, Angel, Assassin, Pugilist, Shield, NONE);
TW_ENUM(CharacterAnimType, Soldier, Mage, Priest, Archer, Paladin, Thief, Tramp, Elf, Angel, Assassin, Pugilist, Enemy);
/// Each name's number is one above its value.
TW_ENUM(CharacterModelType, CharacterModelType1, CharacterModelType2, CharacterModelType3, CharacterModelType4,
        CharacterModelType5, CharacterModelType6, CharacterModelType7, CharacterModelType8, CharacterModelType9,
        CharacterModelType10, CharacterModelType11, CharacterModelType12, CharacterModelType13, CharacterModelType14,
        CharacterModelType15, CharacterModelType16, CharacterModelType17, CharacterModelType18, CharacterModelType19,
        CharacterModelType20, CharacterModelType21, CharacterModelType22, CharacterModelType23, CharacterModelType24,
        CharacterModelType25, CharacterModelType26, CharacterModelType27, CharacterModelType28, CharacterModelType29,
        CharacterModelType30);
/// Why the knight picker is open.
TW_ENUM(KnightSelectType, NewClass, Battle, Dispatch, Mission, Recruit, All, UsePotion, Train, TrainConsume,
        PromoteConsume, StarUp, Wake, Replace, Promote);
TW_ENUM(KnightStatusType, Idle, Battle);

// Items, forge and bag

TW_ENUM(EquipType, Armor, Handheld, Stone);
TW_ENUM(StoreEquipType, Armor, Sword, Shield, Stone);
/// The numbers are saved.
TW_ENUM(ArmorType, LightArmor, HeavyArmor, LeatherArmor);
/// The numbers are saved.
TW_ENUM(HandheldType, Sword, Axe, Wand, Bow, CrossBow, Shield, MagicBall, Scythe, Hammer, UnEquiped);
/// The numbers are saved.
TW_ENUM(StoneType, Stone1, Stone2, Stone3);
/// The names are sent as analytics labels.
TW_ENUM(ForgeType, Armor, Handheld, Stone, Potion, Material, Gem, WakeStone);
TW_ENUM(ItemsType, Hero, Armor, Sword, Shield, Stone);
/// The bag's tabs.
TW_ENUM(BagItemsType, Equip, Armor, Handheld, Sword, Shield, Stone, Prop, Material, Keys);
/// The bag group that gains places.
TW_ENUM(UnlockItemType, Handheld, Armor, Stone, Potion, Material);
/// What a bonus chest holds.
TW_ENUM(BonusType, Armor, Handheld, Stone, Gold, Potion, Gem, SpeedX5);

// Town and goals

TW_ENUM(BuildingType, Wall, Garden, CongressHall, KnightResidence, KnightRestaurant, Altar, Stable, UtilityRoom,
        MageHall, Theater);
TW_ENUM(MineType, WoodMine, StoneMine, CopperMine);
TW_ENUM(JobsType, JobsType1, JobsType2, JobsType3, JobsType4, JobsType5, JobsType6);
/// The numbers are saved.
TW_ENUM(NPCState, Idle, MissionCanDispatch, MissionDispatched, MissionDone);
TW_ENUM(SignUpType, Gold, Gem, Knight, ElfStone);
TW_ENUM(SignUpBlockType, SevenDays, Continued, Level, Daily, Online);

}  // namespace tw::BXConstants

namespace tw {

// The commonest go by their short names too.
using BXConstants::AdsRewardType;
using BXConstants::CareerType;
using BXConstants::ChannelType;
using BXConstants::EnemyType;
using BXConstants::GameType;
using BXConstants::KnightSelectType;

}  // namespace tw
