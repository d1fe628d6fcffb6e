/*
 * Loads rigs by resource path and shares each among its holders by a count. A LoadModel that finds
 * a path adds one holder and has to be matched by one ModelDestroy with the same id.
 */
#include "battle/models/model_manager.h"

#include "data/data_manager.h"
#include "data/table_cells.h"
#include "engine/rig/armature.h"
#include "engine/rig/rig_data.h"
#include "engine/scene/declare.h"

namespace tw {

TW_COMPONENT(ModelManager) {}

Ref<Object> ModelTemplate::instantiate(Ref<Object> parent) const {
    if (!rig) return {};
    const Ref<Object> root = Object::create("Model", parent);
    const Ref<Object> armatureObject = Object::create("Armature", root);
    armatureObject->add<Armature>()->setRig(path);
    return root;
}

std::string ModelManager::modelPath(int id) {
    const TableRow* row = BXDataManager::Instance().ReadResourceCsv(id);
    if (!row) return {};
    return cellText(*row, "packagename") + cellText(*row, "name");
}

std::shared_ptr<const ModelTemplate> ModelManager::LoadModel(int id) {
    const std::string path = modelPath(id);
    if (path.empty()) return nullptr;
    // A path that failed to load keeps its empty entry while it has holders, so asking again does
    // not read it again.
    auto [entry, added] = ModelList.try_emplace(path);
    ModelItem& item = entry->second;
    if (added) {
        item.path = path;
        auto model = std::make_shared<ModelTemplate>();
        model->path = path;
        try {
            model->rig = RigData::load(path);
        } catch (const std::exception&) {
            // A missing model is an empty entry; its holders show nothing.
        }
        if (model->rig) item.gobject = std::move(model);
    }
    // Counted even when null is returned, so a caller that gets nothing must still call
    // ModelDestroy.
    ++item.refer;
    return item.gobject;
}

void ModelManager::ModelDestroy(int id) {
    const std::string path = modelPath(id);
    // Mirrors the early return in LoadModel: without a path nothing was counted there.
    if (path.empty()) return;
    const auto entry = ModelList.find(path);
    if (entry == ModelList.end()) return;
    if (--entry->second.refer < 1) {
        entry->second.gobject.reset();
        ModelList.erase(entry);
    }
}

}  // namespace tw
