#pragma once

#include <string>

#include "engine/math/geometry.h"

namespace tw::levels {

/// A block of the level list holds ten levels, a page ten blocks, a chapter five pages.
inline constexpr int kItemLevels = 10;
inline constexpr int kPageLevels = 100;
inline constexpr int kChapterPages = 5;
inline constexpr int kItemsPerPage = 10;

/// "101-200F": the first and the last level of a range.
std::string rangeLabel(int firstLevel, int lastLevel);
std::string pageLabel(int page);
/// The page that opens first: the best level's page, but no later than the unlocked chapter's last page.
int defaultPage(int maxPass, int unlockedChapter);
/// A page above the dimension falls back to the dimension's own page.
int shownPage(int askedPage, int dimension);
bool pageOpen(int page, int unlockedChapter, int dimension);
/// The first level of list item `i` (item 0 stands on top and holds the page's highest levels).
int itemStartLevel(int page, int item);
/// The best level within its page: 1..100 for a positive best level, 0 for none.
int levelInPage(int maxPass);
/// Where the best-level marker stands beside the list.
Vec2 markerPosition(int maxPass);
/// The scroll value that shows the best level: 1 is the top of the list.
float scrollValue(int page, int maxPass);
/// The list item, counted from the top, whose ten levels hold the best level of its page.
int bestItemFromTop(int maxPass);
/// The chapter's name: one of seven titles, with a prefix for each pass through them.
std::string chapterName(int chapter);

}  // namespace tw::levels
