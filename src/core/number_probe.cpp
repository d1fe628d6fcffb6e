#include "core/number.h"
#include "engine/scene/declare.h"
#include "platform/log.h"

namespace tw {

/// A developer's aid that belongs to no screen: it logs one product of big numbers when it starts or is tapped.
class NumberTest : public Component {
public:
    std::string strNumber1 = "12345";
    float strNumber3 = 10;

    void testBtnTapped() const {
        const Number number(strNumber1);
        logInfo("{0}\n{1} x {2} = {3}\n{0}", "====================", number, strNumber3, number * strNumber3);
    }

private:
    void start() override { testBtnTapped(); }
};

TW_COMPONENT(NumberTest) {
    TW_FIELD(strNumber1);
    TW_FIELD(strNumber3);
    TW_OPERATION(testBtnTapped);
}

}  // namespace tw
