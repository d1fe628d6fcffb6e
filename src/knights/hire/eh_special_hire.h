#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class Button;
class Image;
class Text;

/// The store's button for the daily five-star knight pack. It hides itself whenever the store refreshes; a scene that
/// offers the pack shows it, greyed once today's pack is bought.
class EHSpecialHire : public Component {
public:
    bool showSpecialHire = true;
    Ref<Text> CDTime;
    Ref<Button> buyBtn;
    Ref<Image> buyImg;
    /// The offer open, then bought today.
    std::vector<Sprite> sprites;
    /// The offer's call and price, and the line that takes their place once today's pack is bought.
    Ref<Object> offerLabel;
    Ref<Object> offerPrice;
    Ref<Object> boughtLabel;

    void refreshState();
    void showBtn();

private:
    /// A store that fills its pages as it opens shows the button before the button's own start, which then keeps it.
    void start() override {
        if (!_shown) refreshState();
    }

    bool _shown = false;
};

}  // namespace tw
