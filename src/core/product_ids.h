/*
 * Holds four tables of store ids as compile-time strings, with no logic. A number in a name counts
 * within its own table: `doublecoin` is `product_10` in the first and `product_gp_5` in the
 * second, so do not carry an index from one to the other. Only the two iOS tables run in step,
 * number for number. A store knows a product by its exact text, so a changed letter asks for a
 * different product. The constants are arrays, and `==` between two of them compares addresses, so
 * compare them as `std::string_view`.
 */
#pragma once

/// What each store calls the things on sale.
namespace tw::BXConstants {

// The host's payment and the partner edition

inline constexpr char product_1[] = "com.zudedirurivov.tarnwick.gem50";
inline constexpr char product_2[] = "com.zudedirurivov.tarnwick.gem300";
inline constexpr char product_3[] = "com.zudedirurivov.tarnwick.gem800";
// The gifts have six numbered ids here, while each of the other tables has a single `gift` id.
inline constexpr char product_4[] = "com.zudedirurivov.tarnwick.gift1";
inline constexpr char product_5[] = "com.zudedirurivov.tarnwick.gift2";
inline constexpr char product_6[] = "com.zudedirurivov.tarnwick.gift3";
inline constexpr char product_7[] = "com.zudedirurivov.tarnwick.gift4";
inline constexpr char product_8[] = "com.zudedirurivov.tarnwick.gift5";
inline constexpr char product_9[] = "com.zudedirurivov.tarnwick.gift6";
inline constexpr char product_10[] = "com.zudedirurivov.tarnwick.doublecoin";
inline constexpr char product_11[] = "com.zudedirurivov.tarnwick.fond";
inline constexpr char product_12[] = "com.zudedirurivov.tarnwick.summon";
inline constexpr char product_13[] = "com.zudedirurivov.tarnwick.giftdaily";
// The index does not follow the number in the id: gem68 to gem648 come after gem800.
inline constexpr char product_14[] = "com.zudedirurivov.tarnwick.gem68";
inline constexpr char product_15[] = "com.zudedirurivov.tarnwick.gem98";
inline constexpr char product_16[] = "com.zudedirurivov.tarnwick.gem328";
inline constexpr char product_17[] = "com.zudedirurivov.tarnwick.gem648";
inline constexpr char product_18[] = "com.zudedirurivov.tarnwick.star5";
inline constexpr char product_19[] = "com.zudedirurivov.tarnwick.new_class";

// The platform store

inline constexpr char product_gp_1[] = "com.zudedirurivov.tarnwick.gem50";
// Has the same text as `product_2`, and other ids here also repeat the first table, so an id alone
// does not tell which table it came from.
inline constexpr char product_gp_2[] = "com.zudedirurivov.tarnwick.gem300";
inline constexpr char product_gp_3[] = "com.zudedirurivov.tarnwick.gem800";
inline constexpr char product_gp_4[] = "com.zudedirurivov.tarnwick.gift";
inline constexpr char product_gp_5[] = "com.zudedirurivov.tarnwick.doublecoin";
inline constexpr char product_gp_6[] = "com.zudedirurivov.tarnwick.fond";
inline constexpr char product_gp_7[] = "com.zudedirurivov.tarnwick.summon";
inline constexpr char product_gp_8[] = "com.zudedirurivov.tarnwick.giftdaily";
inline constexpr char product_gp_9[] = "com.zudedirurivov.tarnwick.gem68";
inline constexpr char product_gp_10[] = "com.zudedirurivov.tarnwick.gem98";
inline constexpr char product_gp_11[] = "com.zudedirurivov.tarnwick.gem328";
inline constexpr char product_gp_12[] = "com.zudedirurivov.tarnwick.gem648";
inline constexpr char product_gp_13[] = "com.zudedirurivov.tarnwick.star5";
// The first table has no `monthcard`, and on iOS it is number 10.
inline constexpr char product_gp_14[] = "com.zudedirurivov.tarnwick.monthcard";
inline constexpr char product_gp_15[] = "com.zudedirurivov.tarnwick.new_class";

// iOS

inline constexpr char product_ios_1[] = "tarnwick.gem50_yew";
inline constexpr char product_ios_2[] = "tarnwick.gem300_yew";
inline constexpr char product_ios_3[] = "tarnwick.gem800_yew";
inline constexpr char product_ios_4[] = "tarnwick.gift_yew";
// Neither this id nor the three packages after it have an entry of that name in the tables above.
inline constexpr char product_ios_5[] = "tarnwick.subscribe_yew";
inline constexpr char product_ios_6[] = "tarnwick.package1_yew";
inline constexpr char product_ios_7[] = "tarnwick.package2_yew";
inline constexpr char product_ios_8[] = "tarnwick.package3_yew";
// The tables above have `doublecoin` and no `doublegold`, so an iOS id cannot be made from theirs
// by swapping the prefix and suffix.
inline constexpr char product_ios_9[] = "tarnwick.doublegold_yew";
// Ends in `_yew2`, unlike its neighbours, so the suffix has to be written out for each id.
inline constexpr char product_ios_10[] = "tarnwick.monthcard_yew2";
inline constexpr char product_ios_11[] = "tarnwick.level_yew";
inline constexpr char product_ios_12[] = "tarnwick.summon_yew";
inline constexpr char product_ios_13[] = "tarnwick.giftdaily_yew";
inline constexpr char product_ios_14[] = "tarnwick.gem68_yew";
inline constexpr char product_ios_15[] = "tarnwick.gem98_yew";
inline constexpr char product_ios_16[] = "tarnwick.gem328_yew";
inline constexpr char product_ios_17[] = "tarnwick.gem648_yew";
inline constexpr char product_ios_18[] = "tarnwick.star5_yew";
inline constexpr char product_ios_19[] = "tarnwick.new_class_yew";

// iOS in the Chinese region. The five-star knight has one id in both regions.

inline constexpr char product_ios_1_cn[] = "tarnwick.gem50_yewcn";
inline constexpr char product_ios_2_cn[] = "tarnwick.gem300_yewcn";
inline constexpr char product_ios_3_cn[] = "tarnwick.gem800_yewcn";
inline constexpr char product_ios_4_cn[] = "tarnwick.gift_yewcn";
inline constexpr char product_ios_5_cn[] = "tarnwick.subscribe_yewcn";
inline constexpr char product_ios_6_cn[] = "tarnwick.package1_yewcn";
inline constexpr char product_ios_7_cn[] = "tarnwick.package2_yewcn";
inline constexpr char product_ios_8_cn[] = "tarnwick.package3_yewcn";
inline constexpr char product_ios_9_cn[] = "tarnwick.doublegold_yewcn";
// The `cn` follows the whole iOS id, including its `2`.
inline constexpr char product_ios_10_cn[] = "tarnwick.monthcard_yew2cn";
inline constexpr char product_ios_11_cn[] = "tarnwick.level_yewcn";
inline constexpr char product_ios_12_cn[] = "tarnwick.summon_yewcn";
inline constexpr char product_ios_13_cn[] = "tarnwick.giftdaily_yewcn";
inline constexpr char product_ios_14_cn[] = "tarnwick.gem68_yewcn";
inline constexpr char product_ios_15_cn[] = "tarnwick.gem98_yewcn";
inline constexpr char product_ios_16_cn[] = "tarnwick.gem328_yewcn";
inline constexpr char product_ios_17_cn[] = "tarnwick.gem648_yewcn";
// Has no `cn`, so adding that suffix to the iOS id by rule would give a wrong id here.
inline constexpr char product_ios_18_cn[] = "tarnwick.star5_yew";
inline constexpr char product_ios_19_cn[] = "tarnwick.new_class_yewcn";

}  // namespace tw::BXConstants
