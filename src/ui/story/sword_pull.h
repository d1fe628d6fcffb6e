#pragma once

#include <vector>

#include "engine/layout/template.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class Animator;
class Image;

// The second way through the story: pages that appear and go, a sword that is pulled from the stone by a long press,
// and an ending that goes home by itself. A story scene uses these or the comic pages.

/// One intro page: its picture appears, then its text, then the tap hint; once its text has gone the next page shows.
class optaptap : public Component {
public:
    Ref<Object> next;
    Ref<Object> tap;
    Ref<Animator> pic;
    Ref<Animator> tex;
    int index = 0;
    bool pappe = false;
    bool tappe = false;
    Ref<Image> fireSp;

private:
    void start() override;
    void update() override;
};

/// The tap hint of an intro page: a tap sends the page's picture and text away.
class tapGoOn : public Component {
private:
    void update() override;
};

/// Lets the sword be pulled once its text has appeared.
class jianbunengdong : public Component {
public:
    Ref<class bajian> bajian;
    bool act = false;
    bool tex = false;

private:
    void start() override;
    void update() override;
};

/// The pull: a press starts it, and it then runs through its stages by time alone.
class bajian : public Component {
public:
    float timm = 0;
    bool down = false;
    bool end = false;
    bool late = false;
    Template dirt;
    Template energy;
    Template littleDirt;
    Ref<Object> black;
    Ref<Object> light;
    Ref<Animator> tex2;
    Ref<Object> qj;

    struct Stage {
        float until;
        const char* state;
    };
    static constexpr float kLightStage = 3.4f;
    static constexpr float kEndStage = 4.5f;
    static constexpr float kLastStage = 6.0f;

    /// The state that the pull is in after so many seconds.
    static const char* stageAt(float seconds);

private:
    void start() override;
    void update() override;
    void enter(const char* state);

    Ref<Animator> anima;
    Ref<Image> jian;
    Ref<Object> enerr;
    Ref<Object> liDirr;
};

/// The ending of the pull: the last page gives way to the black one, and then the story goes home.
class jianChuXian : public Component {
public:
    Ref<Object> p4;
    Ref<Object> p5;

    static constexpr float kPageSeconds = 2;

private:
    void start() override { run(IEEnd()); }
    Sequence IEEnd();
};

/// Cycles a picture's mask through a list of textures.
class maskController : public Component {
public:
    std::vector<Sprite> mask;
    float timeScale = 0.13f;
    float timeInterval = 0.13f;
    int index = 0;
    Ref<Image> img;

private:
    void update() override;
};

}  // namespace tw
