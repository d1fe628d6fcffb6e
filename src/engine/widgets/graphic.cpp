/*
 * Declares the fields that concrete graphics such as Image inherit.
 */
#include "engine/widgets/graphic.h"

#include "engine/scene/declare.h"

namespace tw {

TW_COMPONENT(Graphic) {
    TW_FIELD(color);
    TW_FIELD(takesTaps);
    TW_FIELD(additive);
}

}  // namespace tw
