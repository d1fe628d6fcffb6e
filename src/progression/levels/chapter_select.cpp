#include "progression/levels/chapter_select.h"

#include <algorithm>
#include <cmath>

#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/text/localization.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "progression/levels/level_rules.h"
#include "progression/levels/level_select.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {
constexpr int kChapterTexts = 7;
constexpr float kMiddle = 0.5f;
constexpr float kSwipeThreshold = 0.002f;
constexpr float kSnapDistance = 0.001f;
constexpr float kEnd = 0.999f;
constexpr float kStart = 0.001f;
constexpr float kSettleFirst = 0.001f, kSettleRest = 0.09f;
}  // namespace

TW_COMPONENT(EHSingleInfiniteChapter) {
    TW_FIELD(title);
    TW_FIELD(subtitle);
    TW_FIELD(des);
    TW_FIELD(storySps);
    TW_FIELD(storyBg);
    TW_FIELD(btnImgs);
    TW_FIELD(btnBgSps);
    TW_FIELD(numImgs);
    TW_FIELD(numSps);
    TW_FIELD(numGraySps);
    TW_OPERATION(initChapter);
    TW_OPERATION(chapterSelectBtnTapped);
}

void EHSingleInfiniteChapter::initChapter(int index) {
    chapterIndex = index;
    title->setText(T("NewChapterNum", index + 1));
    subtitle->setText(levels::chapterName(index));
    des->setText(T("NewChapterContent" + std::to_string(index % kChapterTexts + 1)));
    if (!storySps.empty()) storyBg->setSprite(storySps[static_cast<std::size_t>(index) % storySps.size()]);
    BXDataManager& data = BXDataManager::Instance();
    const int dimension = data.GetDimension();
    const int unlocked = data.getUnlockedChapter();
    const int defaultPage = levels::defaultPage(data.GetMaxPassLevel(), unlocked);
    for (std::size_t i = 0; i < kPages; ++i) {
        const int page = levels::kChapterPages * index + static_cast<int>(i);
        const bool open = levels::pageOpen(page, unlocked, dimension);
        enbleFlags[i] = open;
        numImgs[i]->setSprite(open ? numSps[i] : numGraySps[i]);
        const bool isDefault = open && defaultPage % kPages == static_cast<int>(i) && unlocked == index;
        btnImgs[i]->setSprite(btnBgSps[open ? (isDefault ? 2 : 0) : 1]);
    }
}

void EHSingleInfiniteChapter::chapterSelectBtnTapped(int index) {
    if (index < 0 || index >= kPages) return;
    const int page = levels::kChapterPages * chapterIndex + index;
    if (!enbleFlags[static_cast<std::size_t>(index)]) {
        WMPopoutController::CreatePopoutMessage(T(chapterIndex == 0 ? "NewChapterHint1" : "NewChapterHint2", page));
        return;
    }
    const Ref<EHChapterSelect> select = object().inParents<EHChapterSelect>();
    if (!select) return;
    select->currChapterIndex = page;
    select->refreshLevels();
    select->closeBtnTapped();
}

TW_COMPONENT(EHChapterSelect) {
    TW_FIELD(levelSelect);
    TW_FIELD(scrollRectToggleManage);
    TW_OPERATION(initInfiniteChapter);
    TW_OPERATION(refreshLevels);
    TW_OPERATION(closeBtnTapped);
}

void EHChapterSelect::initInfiniteChapter() {
    scrollRectToggleManage->initChapter(BXDataManager::Instance().getUnlockedChapter());
}

void EHChapterSelect::refreshLevels() {
    levelSelect->levelBtnTapped(currChapterIndex);
}

void EHChapterSelect::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimToTop(object());
}

TW_COMPONENT(ScrollRectToggleManage) {
    TW_FIELD(scrollRect);
    TW_FIELD(speed);
    TW_FIELD(chapter1);
    TW_FIELD(chapter2);
    TW_FIELD(chapter3);
    TW_FIELD(chapterSelect);
    TW_FIELD(backCurrChapter_EN);
    TW_FIELD(backCurrChapter_CN);
    TW_FIELD(backCurrChapter_CNT);
    TW_FIELD(leftArrow);
    TW_OPERATION(initChapter);
    TW_OPERATION(gotoChapter);
    TW_OPERATION(gotoLastChapter);
    TW_OPERATION(gotoNextChapter);
    TW_OPERATION(BackToStartChapter);
    TW_OPERATION(BackToFirstChapter);
    TW_OPERATION(pressed);
    TW_OPERATION(released);
}

void ScrollRectToggleManage::initChapter(int index) {
    currChapterIndex = index;
    gotoChapter(index);
}

void ScrollRectToggleManage::gotoChapter(int centerIndex) {
    currChapterIndex = centerIndex;
    const int first = std::max(centerIndex - 1, 0);
    chapter1->initChapter(first);
    chapter2->initChapter(first + 1);
    chapter3->initChapter(first + 2);
    if (centerIndex > 0) scrollRect->setHorizontalPosition(kMiddle);
    refreshMarks();
    run(IEEndProcessing());
}

Sequence ScrollRectToggleManage::IEEndProcessing() {
    co_await waitSeconds(kSettleFirst);
    if (currChapterIndex == 0) scrollRect->setHorizontalPosition(0);
    co_await waitSeconds(kSettleRest);
    isProcessingChapter = false;
}

void ScrollRectToggleManage::refreshMarks() {
    const bool away = currChapterIndex != chapterSelect->currChapterIndex / levels::kChapterPages;
    const std::string_view language = service<Localization>().language();
    Ref<Object> back = backCurrChapter_EN;
    if (language == "Chinese (Simplified)") back = backCurrChapter_CN;
    if (language == "Chinese (Traditional)") back = backCurrChapter_CNT;
    back->setActive(away);
    leftArrow->setActive(currChapterIndex > 0);
}

void ScrollRectToggleManage::gotoLastChapter() {
    if (currChapterIndex > 0) initChapter(currChapterIndex - 1);
}

void ScrollRectToggleManage::gotoNextChapter() {
    initChapter(currChapterIndex + 1);
}

void ScrollRectToggleManage::BackToStartChapter() {
    isProcessingChapter = true;
    initChapter(chapterSelect->currChapterIndex / levels::kChapterPages);
}

void ScrollRectToggleManage::BackToFirstChapter() {
    isProcessingChapter = true;
    initChapter(0);
}

void ScrollRectToggleManage::pressed() {
    if (isDrag) return;
    currChapterHorNormalizedPos = currChapterIndex > 0 ? kMiddle : 0;
}

void ScrollRectToggleManage::released() {
    if (isDrag) return;
    isDrag = true;
    scrollRect->stopMovement();
    const float d = scrollRect->normalizedPosition().x - currChapterHorNormalizedPos;
    if (d > kSwipeThreshold) {
        ++currChapterIndex;
        targetPos = currChapterHorNormalizedPos + kMiddle;
    } else if (d < -kSwipeThreshold && currChapterIndex > 0) {
        --currChapterIndex;
        targetPos = currChapterHorNormalizedPos - kMiddle;
    } else {
        targetPos = currChapterHorNormalizedPos;
    }
}

void ScrollRectToggleManage::update() {
    const float position = scrollRect->normalizedPosition().x;
    if (isDrag) {
        if (std::abs(position - targetPos) <= kSnapDistance) {
            isDrag = false;
            scrollRect->setHorizontalPosition(targetPos);
        } else {
            const float step = std::min(frameTime().delta * speed, 1.0f);
            scrollRect->setHorizontalPosition(position + (targetPos - position) * step);
        }
        return;
    }
    const bool atEnd = position > kEnd || (position < kStart && currChapterIndex > 0);
    if (atEnd) {
        if (!isProcessingChapter) {
            isProcessingChapter = true;
            gotoChapter(currChapterIndex);
        }
        return;
    }
    refreshMarks();
}

}  // namespace tw
