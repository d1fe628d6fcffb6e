/*
 * Turns a best level, a chapter and a dimension into what the level select shows: which page
 * opens, where a block starts, how far to scroll and what the chapter is called. The functions
 * keep no state, and integer division maps levels to zero-based pages, blocks and chapters.
 */
#include "progression/levels/level_rules.h"

#include <algorithm>

#include "core/translate.h"

namespace tw::levels {
namespace {
constexpr int kChapterTitles = 7;
constexpr float kMarkerX = 150, kMarkerStepX = -15, kMarkerY = -550, kMarkerStepY = 50;
}  // namespace

std::string rangeLabel(int firstLevel, int lastLevel) {
    return T("LevelRangeCaption", firstLevel, lastLevel);
}

std::string pageLabel(int page) {
    return rangeLabel(page * kPageLevels + 1, page * kPageLevels + kPageLevels);
}

int defaultPage(int maxPass, int unlockedChapter) {
    return std::min(maxPass / kPageLevels, unlockedChapter * kChapterPages + kChapterPages - 1);
}

int shownPage(int askedPage, int dimension) {
    return std::max(0, std::min(askedPage, dimension));
}

bool pageOpen(int page, int unlockedChapter, int dimension) {
    return page / kChapterPages <= unlockedChapter && page <= dimension;
}

int itemStartLevel(int page, int item) {
    return kPageLevels * page + (kItemsPerPage - 1 - item) * kItemLevels + 1;
}

int levelInPage(int maxPass) {
    // Subtracting rather than taking a remainder keeps a full page at 100: a best level of 200
    // gives 100, and 201 gives 1.
    int r = maxPass;
    while (r > kPageLevels) r -= kPageLevels;
    return std::max(r, 0);
}

Vec2 markerPosition(int maxPass) {
    const int k = levelInPage(maxPass) / kItemLevels;
    return {kMarkerX + kMarkerStepX * static_cast<float>(k), kMarkerY + kMarkerStepY * static_cast<float>(k)};
}

float scrollValue(int page, int maxPass) {
    if (maxPass < kPageLevels * page + 1 || maxPass > kPageLevels * page + kPageLevels) return 1;
    return std::clamp(static_cast<float>(maxPass % kPageLevels) / kPageLevels, 0.0f, 1.0f);
}

int bestItemFromTop(int maxPass) {
    const int r = std::max(levelInPage(maxPass), 1);
    // The minus one keeps a page's last level in the top block: 100 gives 9 - 99 / 10 = 0, while
    // 37 gives 9 - 3 = 6.
    return kItemsPerPage - 1 - (r - 1) / kItemLevels;
}

std::string chapterName(int chapter) {
    const std::string title = T("NewChapterTitle" + std::to_string(chapter % kChapterTitles + 1));
    const int pass = chapter / kChapterTitles;
    if (pass == 0) return title;
    if (pass <= 4) return T("C7Sub" + std::to_string(pass)) + title;
    // Chapter 35 is pass 5, so it takes the first title again, with C7Sub5 filled with 2.
    return T("C7Sub5", pass - 3) + title;
}

}  // namespace tw::levels
