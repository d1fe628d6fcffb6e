#include <gmock/gmock.h>

#include <regex>

#include "core/flow/start_scene.h"
#include "engine/text/localization.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"
#include "support/engine_test.h"

namespace tw {
namespace {

using ChineseTexts = EngineTest;

constexpr std::size_t kEnglish = 0, kSimplified = 1, kTraditional = 2;

const Localization::Translations& term(const std::string& key) {
    return service<Localization>().terms().at(key);
}

bool isIdeograph(char32_t c) {
    return (c >= 0x3400 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0x20000 && c <= 0x3ffff);
}

// Characters that only the Simplified script writes; each has its own form in Traditional.
constexpr char kSimplifiedOnly[] =
    "万与专业东丝丢两个为丽举么义乌乐乔乡书买乱争亲仅从们价优会传伤体佣侠偿儿兑兰关兽内写军冲决冻净减凛凤凯击则删"
    "剂剑剧务动励勋匀医华卖卫却厅历厩双发变叶号吗听启员响唤喷团园国图圆圣场块坚坛坠垒墙声壳壶处备复够头夹奖奥宁"
    "宝实审宾对导将尔尘尝尽层属岗崭币师带帮广库应庞废开弃张弯弹强归当录彻径忆态恶惩愤愿戏战护报拢拥拦择挂挡挤损"
    "换据掷敌数断无旧时晓晕暂术机杀杂权条来极标栋栏样档桥桦桩梦欢残气汇汤没泪泽洁浆渊渐温滚满潜灭灯灵炉点炼炽烛"
    "烟烬热焖状独狮猎猪猫献环现电画疗盐盖盗盘矿码础确礼离种竖笔签类红约级纪纯纳纸纹线练组终经结给统继续绿罗职联"
    "肠胆胜节芜苏荡荨药莱获萝营蓝藓蛮蜡补袭装见观视觉触计订认让训议讯记许讽设证评识译试诗话该详语说请诺读课谁调"
    "谋谢贝财贤败账货质购贸费贼贾赐赛赢赶跃踪车转轮轻载较辉输边达过运还这进远连迹适选递遗邓邻酿释鉴钟钢钥钱钻铁"
    "铃铜铠铭银铺锁锋错锤锭键锻镇镖镰镶长门闪闭闲间闹阅队阳阴阵阶际随隐难雏雾静韧页顶项顺须顾领频颗额风飞饥饭饮"
    "饰饶饿馆马验骑骤鲁鳞鸡鸢鸣鹊鹫鹰黄齐龙龟储";

// The Traditional game reads as a reader in Taiwan reads: Traditional characters, the words used there, one way of
// addressing the player, and knights spoken of as people.
TEST_F(ChineseTexts, TraditionalTextsUseTraditionalCharactersAndTheWordsOfTaiwan) {
    const std::u32string simplifiedOnly = decodeUtf8(kSimplifiedOnly);
    const auto simplifiedIn = [&](const std::string& text) {
        std::string found;
        for (const char32_t c : decodeUtf8(text))
            if (simplifiedOnly.find(c) != std::u32string::npos) found += encodeUtf8({&c, 1});
        return found;
    };
    // Each wrong word with what a reader in Taiwan writes: 激活 → 啟用, 倒計時 → 倒數, 點擊 → 點選, 獲取 → 取得,
    // 保存 → 儲存, 當前 → 目前, 調試 → 除錯, 數據 → 資料, 幾率 → 機率, 設備 → 裝置, 替身 → 模擬, 僱傭 → 僱用.
    const std::regex mainland(
        "激活|倒計時|點擊|獲取|保存|當前|調試|數據|幾率|設備|視頻|屏幕|信息|默認|用戶|網絡|軟件|登錄|主頁|控件|滾動|"
        "替身|僱傭");
    // The player is 你, as on the panels; a knight is 他 or 她, never 它, in a sentence that speaks of one.
    const std::regex formal("您");
    const std::regex knightAsThing("(騎士|受訓者)[^。！？：；]*它|它[^。！？：；]*(騎士|受訓者)");
    for (const auto& [key, texts] : service<Localization>().terms()) {
        const std::string& text = texts[kTraditional];
        EXPECT_EQ(simplifiedIn(text), "") << key << ": " << text;
        EXPECT_FALSE(std::regex_search(text, mainland)) << key << ": " << text;
        EXPECT_FALSE(std::regex_search(text, formal)) << key << ": " << text;
        EXPECT_FALSE(std::regex_search(text, knightAsThing)) << key << ": " << text;
        // A label's colon is the full-width one.
        EXPECT_EQ(text.find(':'), std::string::npos) << key << ": " << text;
    }
    for (const std::string& name : kingdomNamesFor("Chinese (Traditional)")) EXPECT_EQ(simplifiedIn(name), "") << name;
}

// One thing has one name in the Traditional game: where a panel names it and where a line of text speaks of it.
TEST_F(ChineseTexts, EachThingHasOneNameInTraditionalChinese) {
    struct Thing {
        std::vector<std::string> names;     // keys whose whole text is the thing's name
        std::vector<std::string> mentions;  // keys whose text speaks of it
    };
    const Thing things[] = {
        {{"Concil", "Deco_CongressHall"}, {"DIA_DECO_2_1"}},
        {{"KnightsRooms", "Deco_KnightResidence"}, {"DIA_DECO_2_1"}},
        {{"Home_Field", "Field_Title"}, {"DIA_FIELD_1", "TUT_HOUSE_1"}},
        {{"Field_Mountain", "MOUNTAIN_BACK"}, {"DIA_FIELD_1", "SaleWhere", "Mountain_Condition"}},
        {{"Bag_Tab2", "Accessory", "Ring", "Forge_KindStone"}, {"BagEmpty_2", "ForgeRing", "Mission_stoneAll"}},
        {{"Pugilist"}, {"Quest_PugilistInfo", "finishPugilistTask", "PugilistLongDescription"}},
        {{"Quest_PugilistTitle"}, {"PugilistLongDescription", "Quest_Pugilist1"}},
        {{"Quest_AssassinTitle"}, {"AssassinLongDescription"}},
        {{"Store_Relics"}, {"Quest_Pugilist2", "fighterTask2_2", "TUT_CROSS_TIP"}},
        {{"Hire", "League_Hire", "Mission_hire"}, {}},
        {{"C7Knight14"}, {"ToolDes_AddKnightNum", "C7ElfStore2", "MSG_KNIGHT_NUM_ADD"}},
        {{"Stone"}, {"TUT_JOBS", "NewVersionNotes"}},
        {{"Copper"}, {"TUT_JOBS", "NewVersionNotes"}},
        {{"Diamonds", "StoreTabGems"},
         {"Achievement_earnGem", "Ability_description_12", "C7Knight43", "UpgradeForgeNowPriceText",
          "CompensationNewVersion", "AdFor_Gems"}},
    };
    for (const Thing& thing : things) {
        const std::string name = term(thing.names.front())[kTraditional];
        for (const std::string& key : thing.names) {
            if (key == "Mission_hire") {
                EXPECT_THAT(term(key)[kTraditional], testing::StartsWith(term("Hire")[kTraditional])) << key;
                continue;
            }
            EXPECT_EQ(term(key)[kTraditional], name) << key;
        }
        for (const std::string& key : thing.mentions)
            EXPECT_THAT(term(key)[kTraditional], testing::HasSubstr(name)) << key << " does not say " << name;
    }
    // A level is a floor, 層, wherever a number counts levels; 關 there is the word of another game.
    const std::regex level("關卡|[0-9}十百千]關");
    for (const auto& [key, texts] : service<Localization>().terms())
        EXPECT_FALSE(std::regex_search(texts[kTraditional], level)) << key << ": " << texts[kTraditional];
}

// The daily calendar is a check-in, and the ruler is the lord or the lady in each language: the choice at the start
// and the texts that greet the player say the same word.
TEST_F(ChineseTexts, TheCheckInAndTheRulerAreNamedAlikeEverywhere) {
    for (const auto& [key, texts] : service<Localization>().terms())
        EXPECT_FALSE(std::regex_search(texts[kEnglish], std::regex("[Ss]ign-up"))) << key << ": " << texts[kEnglish];
    const auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (const std::size_t language : {kEnglish, kSimplified, kTraditional}) {
        const std::string lord = lower(term("LORD_MAN")[language]), lady = lower(term("LORD_WOMAN")[language]);
        for (const char* key : {"NoviceFreeGiftInfo", "ADS_EXPLAIN"})
            EXPECT_THAT(lower(term(key)[language]), testing::HasSubstr(lord)) << key << " " << language;
        const std::string ladies = lady.ends_with('y') ? lady.substr(0, lady.size() - 1) + "ies" : lady;
        for (const char* key : {"NoviceFreeGiftInfo_Lady", "ADS_EXPLAIN_Lady"})
            EXPECT_THAT(lower(term(key)[language]),
                        testing::AnyOf(testing::HasSubstr(lady), testing::HasSubstr(ladies)))
                << key << " " << language;
    }
}

// A Chinese paragraph never ends on a line of one character and its stop (醒來。 broken as 醒 / 來。): laid out at any
// width of a panel, its last line holds two characters at least.
TEST_F(ChineseTexts, NoParagraphEndsOnALineOfOneCharacter) {
    const auto counted = [](const std::u32string& line) {
        int characters = 0;
        for (const char32_t c : line) characters += isIdeograph(c) || (c < 0x80 && std::isalnum(static_cast<int>(c)));
        return characters;
    };
    for (const auto& [key, texts] : service<Localization>().terms()) {
        for (const std::size_t language : {kSimplified, kTraditional}) {
            std::string text = texts[language];
            std::ranges::replace(text, '#', '\n');
            for (float width = 150; width <= 900; width += 25) {
                const TextLayout layout = layOutText(text, {.size = 30, .box = {width, 0}, .shrink = false});
                if (layout.lineCount < 2) break;
                // The lines as laid out, each paragraph's last one closed by its line break or the text's end.
                std::vector<std::u32string> lines{{}};
                float y = layout.glyphs.front().pen.y;
                for (const PlacedGlyph& glyph : layout.glyphs) {
                    if (glyph.pen.y != y) {
                        lines.emplace_back();
                        y = glyph.pen.y;
                    }
                    lines.back() += glyph.character;
                }
                for (std::size_t i = 1; i < lines.size(); ++i) {
                    const bool paragraphEnd = i + 1 == lines.size() || lines[i].ends_with(U'\n');
                    const bool broken = !lines[i - 1].ends_with(U'\n');
                    if (!paragraphEnd || !broken || !std::ranges::any_of(lines[i], isIdeograph)) continue;
                    EXPECT_GE(counted(lines[i]), 2)
                        << key << " at " << width << ": …" << encodeUtf8(lines[i - 1]) << " / " << encodeUtf8(lines[i]);
                }
            }
        }
    }
}

}  // namespace
}  // namespace tw
