/*
 * Turns a kill's gold into a burst of coins and credits it coin by coin. `showGold` stores the
 * amount, `creatGold` gives each coin a share and a timeline of fall and hops, and `StartFly`
 * schedules the coin's own flight for after that timeline. On arrival the coin pays the data
 * manager if the counter carries one of two tags. That tag is the state the coins share: the first
 * to reach an idle counter starts its bounce, and those landing meanwhile only pay.
 */
#include "progression/rewards/coins.h"

#include <cmath>

#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "platform/random.h"
#include "progression/rewards/reward_rules.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {
namespace {
constexpr int kCoinSound = 10;
constexpr float kFarDrop = 0.8f;
constexpr float kCurveShare = 0.3f;
constexpr float kHopStep = 0.1f;
constexpr float kRestSeconds = 2;
constexpr float kFlightMin = 0.3f, kFlightMax = 1.0f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kBounceUp = 0.2f, kBounceBack = 0.1f, kBounceScale = 1.5f;
}  // namespace

TW_COMPONENT(BXGoldController) {
    TW_OPTIONAL(goldText);
    TW_FIELD(goldParent);
    TW_FIELD(goldPos);
    TW_FIELD(coinEndPos);
    TW_FIELD(MOVE_HEIGHT);
    TW_FIELD(MOVE_WIDTH);
    TW_FIELD(MOVE_UP_DOWN_TIME);
    TW_FIELD(maxDropDistance);
    TW_FIELD(upOffset);
    TW_FIELD(resolution);
    TW_FIELD(goldPrefab);
    TW_OPERATION(hideGold);
}

// `addGoldNum` has to be set before `creatGold`, which reads it to work out the share. A zero
// amount, or an enemy kind with no pieces, ends the call before any coin or sound.
void BXGoldController::showGold(Number goldNum, EnemyType type) {
    if (goldNum == Number()) return;
    addGoldNum = goldNum;
    createNum = rewards::coinPieces(type);
    if (createNum == 0) return;
    creatGold(createNum);
    WMSoundManager::Play(kCoinSound);
}

// A quadratic Bézier curve: the weights add up to 1, so p = 0 gives `start` and p = 1 gives `end`,
// while `center` only bends the line. At p = 0.5 the weights are 0.25, 0.5 and 0.25.
Vec2 BXGoldController::GetBezierPoint(float p, Vec2 start, Vec2 center, Vec2 end) {
    const float q = 1 - p;
    return start * (q * q) + center * (2 * p * q) + end * (p * p);
}

std::vector<std::vector<Vec2>> BXGoldController::GetJumpPathList(int jumpTime, float jumpHeight, Vec2 startPos,
                                                                 Vec2 endPos) const {
    std::vector<std::vector<Vec2>> hops(static_cast<std::size_t>(std::max(jumpTime, 0)));
    if (jumpTime < 1) return hops;
    const float step = std::abs(startPos.x - endPos.x) / static_cast<float>(jumpTime);
    const float lift = jumpHeight / static_cast<float>(jumpTime);
    Vec2 from = startPos;
    for (int i = 0; i < jumpTime; ++i) {
        const Vec2 to{from.x - step - kHopStep, from.y};
        const Vec2 control = (from + to) * kCurveShare + Vec2{0, lift * static_cast<float>(jumpTime - 1 - i)};
        // Starting at 1 leaves out `from`, where the previous path ended, and the last k gives p =
        // 1, so the hop ends on `to` and the next one joins without a gap.
        for (int k = 1; k <= resolution; ++k) {
            hops[static_cast<std::size_t>(i)].push_back(
                GetBezierPoint(static_cast<float>(k) / static_cast<float>(resolution), from, control, to));
        }
        from = to;
    }
    return hops;
}

void BXGoldController::creatGold(int num) {
    if (num < 1) return;
    const Number share = rewards::coinShare(addGoldNum, num);
    // Coins lie beside the counter they fly to, not under `goldParent`: clearing that holder (the gold event's end)
    // leaves the coins already on their way.
    const Ref<Object> holder = coinEndPos && coinEndPos->parent() ? Ref<Object>(coinEndPos->parent()) : goldParent;
    for (int piece = 0; piece < num; ++piece) {
        const Ref<Object> coin = goldPrefab.instantiate(holder);
        if (!coin) continue;
        const Vec2 origin = goldPos->worldPosition();
        coin->setWorldPosition(origin);
        const float dx = randomRange(-maxDropDistance, 0.0f);
        const float dy = randomRange(-maxDropDistance, maxDropDistance);
        const Vec2 landing = origin + Vec2{dx, dy};
        // A landing point below world height 0 is reached from the origin itself, any other from
        // `maxDropDistance` above it. With an origin at height 0.5, a distance of 1 and a `dy` of
        // -0.2, the coin lands at 0.3 and falls from 1.5.
        const Vec2 start = landing.y < 0 ? origin : origin + Vec2{0, maxDropDistance};
        const Vec2 gap = landing - start;
        // The length of the drop sets the whole style: a long one gets a higher arc, a slower fall
        // and three hops, a short one a flat arc, a quick fall and two.
        const bool far = std::sqrt(gap.x * gap.x + gap.y * gap.y) > kFarDrop;
        const float lift = far ? randomRange(0.5f, 1.5f) : randomRange(0.01f, 0.3f);
        const Vec2 control = (start + landing) * kCurveShare + Vec2{0, lift * upOffset};
        std::vector<Vec2> fall;
        for (int k = 1; k <= resolution; ++k) {
            fall.push_back(
                GetBezierPoint(static_cast<float>(k) / static_cast<float>(resolution), start, control, landing));
        }
        const float fallTime = far ? randomRange(0.1f, 0.4f) : randomRange(0.01f, 0.2f);
        const int hopCount = far ? 3 : 2;
        // A third of the horizontal gap is the span handed to the hops. A `dx` of -0.9 gives 0.3,
        // so each of three hops moves 0.1 plus the fixed 0.1.
        const Vec2 hopTarget{landing.x + (start.x - landing.x) / 3, landing.y};
        const Timeline flight = tween::timeline(*coin);
        flight.append(tween::path(coin, tween::Space::World, fall, fallTime).ease(Ease::InQuint));
        for (const std::vector<Vec2>& hop : GetJumpPathList(hopCount, lift / 5, landing, hopTarget)) {
            flight.append(tween::path(coin, tween::Space::World, hop, fallTime / static_cast<float>(hopCount)));
        }
        const Ref<CoinAutoFly> fly = coin->get<CoinAutoFly>();
        fly->endPos = coinEndPos;
        // The hops share one `fallTime` between them, so fall and hops together last twice that.
        // This total must follow any change to the timeline, or the coin would take off while
        // still hopping.
        fly->StartFly(share, 2 * fallTime);
    }
}

// Takes only children that carry `CoinAutoFly`; anything else under `goldParent` stays.
void BXGoldController::hideGold() {
    if (goldParent) {
        for (const Ref<Object>& child : goldParent->children()) {
            if (child->get<CoinAutoFly>()) child->destroy();
        }
    }
    if (goldText) goldText->object().setActive(false);
}

TW_COMPONENT(CoinAutoFly) {
    TW_FIELD(flyCoinSpr);
    TW_OPTIONAL(endPos);
    TW_OPERATION(StartAnim);
}

// The random flight time spreads out the arrivals of a burst. A path of 0.6 seconds makes the coin
// set off after 2.6.
void CoinAutoFly::StartFly(Number addnum, float pathDruation) {
    addGoldNum = addnum;
    _flight = randomRange(kFlightMin, kFlightMax);
    after(pathDruation + kRestSeconds, [this] { StartAnim(); });
}

void CoinAutoFly::StartAnim() {
    if (!endPos) {
        object().destroy();
        return;
    }
    if (const Ref<Image> image = object().get<Image>()) {
        if (flyCoinSpr) image->setSprite(flyCoinSpr);
        // The delay lets the fade end together with the flight: 0.8 seconds of flight wait 0.3
        // first. A flight under 0.5 seconds fades from the start and arrives still partly visible.
        tween::fade(image, 0, kFadeSeconds).delay(std::max(_flight - kFadeSeconds, 0.0f));
    }
    tween::move(Ref<Object>(object()), tween::Space::World, endPos->worldPosition(), _flight)
        .ease(Ease::InQuart)
        .onComplete([this] { arrived(); });
    tween::rotate(Ref<Object>(object()), 0, _flight);
    tween::scale(Ref<Object>(object()), Vec2{2, 2}, _flight);
}

// `_paid` is set before anything else happens, so a second call credits nothing.
void CoinAutoFly::arrived() {
    if (_paid) return;
    _paid = true;
    if (endPos && (endPos->tag == destroyTag || endPos->tag == animTag)) {
        BXDataManager::Instance().AddCoin(addGoldNum);
        if (endPos->tag == destroyTag) {
            // The coin is destroyed at the end of this method while the bounce goes on, so the
            // tweens and the callback hold their own reference to the counter and a copy of the
            // tag.
            const Ref<Object> counter = endPos;
            // Marking the counter busy before it moves keeps later coins from reading a raised
            // position as `restY`, which would make it creep upward with each bounce. The tag
            // returns when the drop back ends, 0.3 seconds later.
            counter->tag = animTag;
            const float restY = counter->anchoredPosition.y;
            const float rise = rewards::counterBounce(addGoldNum) * kCanvasUnitsPerWorldUnit;
            tween::moveY(counter, tween::Space::Anchored, restY + rise, kBounceUp);
            tween::scale(counter, kBounceScale, kBounceUp);
            tween::scale(counter, 1, kBounceBack).delay(kBounceUp);
            tween::moveY(counter, tween::Space::Anchored, restY, kBounceBack)
                .delay(kBounceUp)
                .onComplete([counter, tag = destroyTag] {
                    if (counter) counter->tag = tag;
                });
        }
    }
    object().destroy();
}

}  // namespace tw
