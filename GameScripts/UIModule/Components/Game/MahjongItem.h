#pragma once
// One tile of the board: a component on a copy of the "MahjongItem" template, taken from the pool "MahjongPool".
// It holds its place on the half-tile grid, its picture and match ids, its face-down flag, the neighbour lists and
// lock flags of the free rule, its state flags, the press state the touch handler works with, and the child
// graphics its animations move. Only a free tile can be selected or matched.
//
// Decisions:
// - The locked display takes the millisecond time of the press from its caller, so the board's penalty and the
//   display's deduction test read one sample of the clock.
// - A return to the pool (DoDestroy) or a new Init clears the press state, so a tile recycled while a finger was
//   down on it, or while it turned, takes presses again.
// Main thread only.
#include "Engine/Animation/SkeletonGraphic.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/AnimationCurve.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Task.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/UI/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/Image.h"
#include "GameScripts/UIModule/Components/Game/MahjongLocalState.h"
#include "GameScripts/UIModule/Components/Game/MahjongLockAnim.h"
#include "GameScripts/UIModule/Components/Game/MahjongState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace MainGame
{

class MahjongItem : public Engine::MonoBehaviour,
                    public Engine::IPointerDownHandler,
                    public Engine::IPointerUpHandler,
                    public Engine::IDragHandler
{
    ENGINE_COMPONENT(MahjongItem, content, canvas, icon, shadow, back, mask, locked, spine, shadowCanvas, curve)

public:
    static constexpr const char* PoolName = "MahjongPool";
    static constexpr float Width = 242;
    static constexpr float Height = 298;

    Engine::Ref<Engine::Transform> content;
    Engine::Ref<Engine::CanvasGroup> canvas;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Image> shadow;
    Engine::Ref<Engine::GameObject> back;
    Engine::Ref<Engine::Image> mask;
    Engine::Ref<MahjongLockAnim> locked;
    Engine::Ref<Engine::SkeletonGraphic> spine;
    Engine::Ref<Engine::Canvas> shadowCanvas;
    Engine::AnimationCurve curve;

    std::function<void(MahjongItem*)> OnTouchMahjongStart;
    std::function<void(MahjongItem*, bool)> OnTouchMahjongEnd;
    std::function<void(MahjongItem*)> OnTouchMahjongStartMove;

    int Id() const { return _id; }
    int Row() const { return _row; }
    int Col() const { return _col; }
    int Layer() const { return _layer; }
    int IconId() const { return _iconId; }
    bool IsBack() const { return _isBack; }
    bool TouchMove() const { return _touchMove; }
    int Order() const { return _order; }
    float Scale() const { return _scale; }
    bool Merged() const { return IsMerged(); }
    bool Selected() const { return IsSelected(); }
    bool Hinted() const { return IsHinted(); }
    bool Guided() const { return IsGuide(); }
    bool Touchable() const;
    bool LockedTop() const { return IsLockedTop(); }
    bool IsLockedTop() const { return _localState == MahjongLocalState::Top; }
    bool IsLockedLeft() const { return Has(MahjongLocalState::Left); }
    bool IsLockedRight() const { return Has(MahjongLocalState::Right); }
    MahjongLocalState LocalState() const { return _localState; }
    MahjongState State() const { return _state; }
    bool IsMoving() const { return _startMove; }
    bool IsTurning() const { return _turnAnim; }
    // More than 500 ms since the last locked display, at the millisecond time `now`.
    bool IsDeduction(std::int64_t now) const;
    std::int64_t LastDeductionTime() const { return _lastDeductionTime; }
    Engine::Vector3 OriginPosition() const { return _originPosition; }
    const std::vector<Engine::Ref<MahjongItem>>& TopItems() const { return _top; }
    const std::vector<Engine::Ref<MahjongItem>>& NearbyItems() const { return _nearby; }

    // Placement and recycling.
    void Init(int id, int row, int col, int layer, int middle, int order, bool isBack, float scale);
    void InitPosition();
    void Replace(int id, bool isBack);
    void CopyMahjong(const MahjongItem& item);
    void DoDestroy();
    void CleanEvents();
    void ShowMahjong() {}

    // Sorting.
    void UpdateLayerOrder();
    void UpdateMoveOrder(int order);

    // Free rule.
    void UpdateNearbyItems(const std::vector<Engine::Ref<MahjongItem>>& top,
                           const std::vector<Engine::Ref<MahjongItem>>& nearby);
    void CleanNearbyItems();
    void UpdateBlockState();
    bool IsCovered() const;
    bool CheckIntersect(const MahjongItem& item) const;

    // States.
    void AddSelectState() { Set(MahjongState::Select); }
    void CleanSelectState() { Clear(MahjongState::Select); }
    void AddHintState() { Set(MahjongState::Hint); }
    void CleanHintState() { Clear(MahjongState::Hint); }
    void AddGuideState() { Set(MahjongState::Guide); }
    void CleanGuideState() { Clear(MahjongState::Guide); }
    void UpdateMergeState() { Set(MahjongState::Merge); }
    void ShowSelectState(bool isMove);
    void RemoveSelectState();
    void ShowHintState();
    void RemoveHintState();
    void ShowGuideState();
    void RemoveGuideState();
    void CleanAllState();
    void ShowMergeState() { CleanAllState(); }
    void ShowLockedState(std::int64_t now);
    void ShowFailed();
    Engine::Task<> ShowTurn();

    // Touch.
    void UpdateTouchMove(bool touchMove) { _touchMove = touchMove; }
    Engine::Task<> BackToOrigin();
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;

    // Animations.
    void PlayEnterAnim(float delay);
    void PlayEnterAnim() {}
    void PlayNewShuffleEnterAnim();
    void PlayShuffleEnterAnim();
    void PlayShuffleBackAnim(Engine::Vector3 pos);
    void RemoveLockAnim();
    Engine::Task<> PlayMergeMoveAnim(bool left, Engine::Vector3 center, bool perfect);
    Engine::Task<> PlayMergeHideAnim();
    void KillAllAnim();
    void CleanAllAnim() {}

    // The tile's rectangle in world space: bottom-left corner, then width and height.
    std::array<float, 4> GetWorldCorners() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool Has(MahjongLocalState flag) const { return (_localState & flag) == flag; }
    bool IsState(MahjongState flag) const { return (_state & flag) == flag; }
    void Set(MahjongState flag) { _state = _state | flag; }
    void Clear(MahjongState flag) { _state = _state & ~flag; }
    bool IsMerged() const { return IsState(MahjongState::Merge); }
    bool IsSelected() const { return IsState(MahjongState::Select); }
    bool IsHinted() const { return IsState(MahjongState::Hint); }
    bool IsGuide() const { return IsState(MahjongState::Guide); }
    bool IsTouchable() const { return Touchable(); }
    void HandlerBlockState();
    void ResetPress();
    void SetMaskAlpha(float alpha);
    Engine::Vector3 GetTouchWordPosition(Engine::Vector2 pos) const;
    const Engine::Camera* PressCamera() const { return _pressCamera.Get(); }
    Engine::RectTransform* Rect() const;

    void PlaySelectAnim(bool needMove);
    Engine::Task<> PlayHintAnim();
    void PlayGuideAnim();
    void StopGuideAnim();
    Engine::Task<> PlayLockedAnim();
    Engine::Task<> PlayTurnAnim(bool open, bool fix);
    void SlideAwayFromLock(float duration);

    int _id = 0;
    int _row = 0;
    int _col = 0;
    int _layer = 0;
    int _iconId = 0;
    float _scale = 1;
    int _order = 0;
    bool _isBack = false;
    std::vector<Engine::Ref<MahjongItem>> _top;
    std::vector<Engine::Ref<MahjongItem>> _nearby;
    std::int64_t _lastDeductionTime = 0;
    Engine::Ref<Engine::RectTransform> _rect;
    MahjongLocalState _localState = MahjongLocalState::None;
    MahjongState _state = MahjongState::None;
    Engine::Vector3 _originPosition;
    Engine::Sequence _sequence;
    bool _turnAnim = false;
    bool _isPointerDown = false;
    bool _touchMove = false;
    bool _startMove = false;
    Engine::Vector3 _position;
    Engine::Vector3 _offset;
    Engine::Vector3 _touchPosition;
    // The UI camera the press was seen through; screen points of the press and its drags go through it.
    Engine::Ref<Engine::Camera> _pressCamera;
};

} // namespace MainGame
