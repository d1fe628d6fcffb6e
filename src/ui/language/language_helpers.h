#pragma once

#include <functional>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class Image;

/// Runs `redraw` after every change of language for as long as `owner` lives. For texts that code puts together from
/// terms and numbers; a text with a key follows the language by itself.
void onLanguageChange(const Component& owner, std::function<void()> redraw);

/// Brings every keyed text below it back to the language when it starts, and in the Traditional Chinese build gives
/// the texts in the plain font the Traditional one.
class EHUpdateItems : public Component {
public:
    void UpdateItems();

private:
    void start() override { UpdateItems(); }
};

/// Shows the picture of the language, for art with words in it.
class EHImageLanguageHelper : public Component {
public:
    Sprite sp_CN;
    Sprite sp_EN;
    Sprite sp_CNT;
    Ref<Image> img;

    void CheckImg();

private:
    void onEnable() override { CheckImg(); }
};

/// Keeps its object for Simplified Chinese alone.
class EHEnHelper : public Component {
public:
    void refresh();

private:
    void start() override { refresh(); }
};

/// Activates the objects of the language; the scene leaves them all inactive.
class EHFontObjHelper : public Component {
public:
    std::vector<Ref<Object>> cnTrans;
    std::vector<Ref<Object>> enTrans;

    void refreshState();

private:
    void start() override { refreshState(); }
};

/// A font size of its own for English, whose words run longer.
class EHFontSizeHelper : public Component {
public:
    int fontSizeEN = 15;

    void resizeFontEN();

private:
    void start() override { resizeFontEN(); }
};

}  // namespace tw
