#pragma once

#include <map>
#include <vector>

#include "core/enums.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class Image;
class Text;

/// The two classes that open later, the Assassin and the Pugilist: the chosen one's level and descriptions, a level
/// bought with elf stones up to 30 once its quest is done, and the way to its quest hall.
class NewClassUnlockPanel : public Component {
public:
    static constexpr int kMaxClassLevel = 30;
    static constexpr int kOpensAtKingdomLevel = 5;

    Ref<Image> bg;
    Ref<Text> careerName;
    Ref<Text> description;
    Ref<Text> tip;
    CareerType selectCareerType = CareerType::Pugilist;
    std::map<CareerType, Sprite> careerBg;
    /// Each class's quest hall and its button's mark, in the order of `UnlockCareer`.
    std::vector<Ref<Object>> classPanels;
    std::vector<Ref<Object>> selectBg;
    Ref<Object> upgradeBtn;
    int selectUpLv = 0;
    Ref<Object> DebugBtn;
    std::map<CareerType, int> UpPrice;
    std::vector<CareerType> UnlockCareer;

    void Show();
    void Refresh();
    void SelectClassBtnTapped(int classId);
    void UpgradeBtnTapped();
    void EnterBtnTapped();
    void CloseBtnTapped();
    void DebugButton();

private:
    int indexOf(CareerType career) const;
};

}  // namespace tw
