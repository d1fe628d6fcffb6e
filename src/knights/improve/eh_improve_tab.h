#pragma once

#include <functional>
#include <string>

#include "core/enums.h"
#include "core/number.h"
#include "engine/scene/component.h"

namespace tw {

class BXHero;
class BXHeroesSelect;
class BXSingleItem;
class CommitGuard;
class EHPromoteResult;
class EHTrainPageController;
class Image;
class Text;
struct GDEHeroData;

/// What the star-up, wake and promote tabs share: the chosen knight's card and level, its four stats now and after,
/// its fight force, and the paid sequence (an animation, then the before/after panel, then the knight again).
/// A commit pays and records in one step and saves; the sequence after it only shows, with the hub held.
class EHImproveTab : public Component {
public:
    Ref<Object> emptyKnightPanel;
    Ref<Object> trainKnightPanel;
    Ref<BXSingleItem> targetCard;
    Ref<Text> levelText;
    Ref<Text> nameText;
    Ref<Object> hintText;
    Ref<Object> knightStarUpPanel;
    Ref<Object> blockImg;
    Ref<Object> awakeAnim;
    Ref<Image> startBtnImg;
    Ref<Text> hp1, mp1, atk1, mgDmg1;
    Ref<Text> hp2, mp2, atk2, mgDmg2;
    Ref<Text> power;
    Ref<BXHero> originTrainHero;
    Ref<BXHero> afterTrainHero;
    Ref<BXHeroesSelect> heroesSelectPanel;
    Ref<EHPromoteResult> promoteResult;
    /// Development controls, shown only in a debug game.
    Ref<Object> debugBtns;

    int traiKnightHashcode = 0;
    /// The chosen knight's star.
    int itemLevel = 0;
    Number originPower;
    Number afterTrainPower;

    /// The sequence's figures, in seconds.
    static constexpr float kResultSeconds = 3.5f;
    static constexpr float kAnimOutSeconds = 0.3f;

    /// Whether a paid sequence holds the hub now.
    bool holding() const;

protected:
    /// The knight's card, level against the star's top level, and name; answers the record or none.
    GDEHeroData* showKnight(int heroHashcode);
    /// Fills a stat block for the knight with star-ups and wakes changed by the given steps.
    void readHeroData(const GDEHeroData& hero, bool isOrigin, int moreStarUps, int moreWakes);
    void setupPropChange();
    void setStartIdle(bool idle);
    void emptyTab();
    void openPicker(KnightSelectType mode);
    /// Pays and records through the hub's guard, saves, then runs the sequence. False when a sequence holds.
    bool commit(const std::function<void()>& payAndGrant, float animSeconds);

    /// Fills and opens the result panel for this tab's change.
    virtual void showResult() {}
    /// Shows the knight again once the result has been shown.
    virtual void refreshAfterCommit() {}

private:
    Sequence IEStartTrain(float animSeconds);
    Ref<CommitGuard> guard() const;
};

namespace improve {
/// A toast for the player, above the panels.
void toast(const std::string& text);
/// Writes the knight's HP, MP, STR and magic into the four texts.
void showStats(const BXHero& hero, Text& hp, Text& mp, Text& atk, Text& mgDmg);
/// Runs `start` at once, or, when some of the page's fodder stands in a team, once the player agrees to lose it and
/// while the fodder is still the one asked about.
void startAfterTeamCheck(const Ref<EHTrainPageController>& page, const std::function<void()>& start);
}  // namespace improve

}  // namespace tw
