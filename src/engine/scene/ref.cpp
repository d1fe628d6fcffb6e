/*
 * Gives handles their out-of-line parts: the shared state goes with its last holder, and following
 * an empty or dead handle throws `std::logic_error`.
 */
#include "engine/scene/ref.h"

#include <stdexcept>

#include "engine/scene/type_info.h"

namespace tw {

void Lifeline::release() {
    if (--_state->holders == 0) delete _state;
}

void throwDeadHandle(const std::type_info& pointerType, bool wasSet) {
    throw std::logic_error((wasSet ? "followed a handle to a destroyed " : "followed an empty handle to ") +
                           readableName(pointerType));
}

}  // namespace tw
