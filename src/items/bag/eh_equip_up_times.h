#pragma once

#include "engine/scene/component.h"

namespace tw {

class Image;
class Text;

/// The small badge on an equipment picture that says how many times the piece was upgraded; hidden for none.
class EHEquipUpTimes : public Component {
public:
    Ref<Image> equipUpImg;
    Ref<Text> equipUpNumText;
    int equipUpNum = 0;

    void initequipUpNum(int num);
};

}  // namespace tw
