/*
 * Joins the device's app version to a fixed suffix, so 1.2.0 reads "1.2.0 GooglePlay"; an object
 * without a text is left alone.
 */
#include "core/flow/version_label.h"

#include "engine/scene/declare.h"
#include "engine/widgets/text.h"
#include "platform/device.h"

namespace tw {

TW_COMPONENT(EHVersion) {
    TW_OPERATION(refreshVersionText);
}

std::string EHVersion::versionText() {
    return service<Device>().appVersion + " GooglePlay";
}

void EHVersion::refreshVersionText() {
    if (const Ref<Text> text = object().get<Text>()) text->setText(versionText());
}

}  // namespace tw
