#pragma once

#include <array>
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class BXLevelSelect;
class Image;
class ScrollView;
class ScrollRectToggleManage;
class Text;

/// One chapter of the carousel: its name, picture and five page buttons.
class EHSingleInfiniteChapter : public Component {
public:
    static constexpr int kPages = 5;

    Ref<Text> title;
    Ref<Text> subtitle;
    Ref<Text> des;
    std::vector<Sprite> storySps;
    Ref<Image> storyBg;
    std::array<Ref<Image>, kPages> btnImgs;
    /// Open, locked, the level select's default page.
    std::array<Sprite, 3> btnBgSps;
    int chapterIndex = 0;
    std::array<bool, kPages> enbleFlags{};
    std::array<Ref<Image>, kPages> numImgs;
    std::array<Sprite, kPages> numSps;
    std::array<Sprite, kPages> numGraySps;

    /// Always redraws: the locks change with a rebirth while the cell keeps its chapter.
    void initChapter(int index);
    void chapterSelectBtnTapped(int index);
};

/// The chapter panel: a carousel that jumps the level select to another page.
class EHChapterSelect : public Component {
public:
    Ref<BXLevelSelect> levelSelect;
    /// The current page: the level select's default page, or the one chosen here.
    int currChapterIndex = 0;
    Ref<ScrollRectToggleManage> scrollRectToggleManage;

    void initInfiniteChapter();
    void refreshLevels();
    void closeBtnTapped();
};

/// Three chapter cells in a horizontal scroll that recentres itself, so that it never ends.
class ScrollRectToggleManage : public Component {
public:
    float targetPos = 0;
    bool isDrag = false;
    Ref<ScrollView> scrollRect;
    float speed = 5;
    Ref<EHSingleInfiniteChapter> chapter1;
    Ref<EHSingleInfiniteChapter> chapter2;
    Ref<EHSingleInfiniteChapter> chapter3;
    int currChapterIndex = 0;
    float currChapterHorNormalizedPos = 0;
    bool isProcessingChapter = false;
    Ref<EHChapterSelect> chapterSelect;
    Ref<Object> backCurrChapter_EN;
    Ref<Object> backCurrChapter_CN;
    Ref<Object> backCurrChapter_CNT;
    Ref<Object> leftArrow;

    void initChapter(int index);
    void gotoChapter(int centerIndex);
    void gotoLastChapter();
    void gotoNextChapter();
    void BackToStartChapter();
    void BackToFirstChapter();
    void pressed();
    void released();

private:
    void update() override;
    void refreshMarks();
    Sequence IEEndProcessing();
};

}  // namespace tw
