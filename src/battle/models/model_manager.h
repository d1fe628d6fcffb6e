#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/persistent_singleton.h"
#include "engine/scene/object.h"

namespace tw {

struct RigData;

/// A character model as loaded: the rig at its resource path. Each holder makes its own copy of it.
struct ModelTemplate {
    std::string path;
    /// None when the path names no rig; such a template makes no copy.
    std::shared_ptr<const RigData> rig;

    /// A new figure: an object "Model" with the rig on its child "Armature", placed under `parent`.
    Ref<Object> instantiate(Ref<Object> parent) const;
};

/// Keeps each character model once while anyone holds it, counting its holders. Models are named by "resource" rows,
/// whose "packagename" and "name" make the path; two rows of one path share the entry.
class ModelManager : public PersistentSingleton<ModelManager> {
public:
    struct ModelItem {
        std::string path;
        std::shared_ptr<const ModelTemplate> gobject;
        int refer = 0;
    };

    /// The model of a "resource" row, with one more holder; none without a row. A path without a rig still makes an
    /// entry, whose template is none.
    std::shared_ptr<const ModelTemplate> LoadModel(int id);
    /// Lets go of one load; the entry goes with its last holder.
    void ModelDestroy(int id);

    std::map<std::string, ModelItem> ModelList;

    /// The path that a "resource" row names, or empty without a row.
    static std::string modelPath(int id);
};

}  // namespace tw
