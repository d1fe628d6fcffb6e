#pragma once

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_data.h"
#include "platform/services.h"

namespace tw {

/// Adds "Sprites/Fixture/ring": an opaque red disc in a clear square of 40 pixels, for painting fixtures.
inline void addRingPicture() {
    Bitmap ring(40, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = (x - 20) * (x - 20) + (y - 20) * (y - 20) < 300;
            ring.at(x, y) = inside ? Bitmap::Pixel{200, 60, 20, 255} : Bitmap::Pixel{0, 0, 0, 0};
        }
    }
    service<SpriteLibrary>().add(Sprite::fromBitmap(ring, "Sprites/Fixture/ring"));
}

}  // namespace tw
