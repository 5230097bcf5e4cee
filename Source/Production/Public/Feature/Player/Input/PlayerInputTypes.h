// The vocabulary of the player's input layer: the logical input actions, the handles of input
// subscriptions and the per-character notify counters that movement, camera and combat read.
#pragma once

#include "CoreMinimal.h"
#include "InputAction.h"
#include "InputActionValue.h"
#include "Logging/LogMacros.h"
#include "Misc/Guid.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class UInputAction;

// Messages of the player's input layer (bad actions, assets and contexts).
PRODUCTION_API DECLARE_LOG_CATEGORY_EXTERN(LogPlayerInput, Log, All);

// The game's logical input actions: the key of input subscriptions, the input buffer and the
// input-driven transitions. Max is the count, not an action.
enum class EPlayerInputAction : uint8
{
    Jump = 0,
    Attack = 1,
    HeavyAttack = 2,
    ComboFinisher = 3,
    Defend = 4,
    Dodge = 5,
    Interact = 6,
    Healing = 7,
    ChiGuard = 8,
    InputMovement = 9,
    InputLook = 10,
    QiDrain = 11,
    LeftTrigger = 12,
    RightTrigger = 13,
    LockCamera = 14,
    ResetCamera = 15,
    SelectTarget = 16,
    BurningForm = 17,
    Sprint = 18,
    Aim = 19,
    QuickShotSwitchNext = 20,
    QuickShotSwitchPrev = 21,
    QuickShotSelectSlot1 = 22,
    QuickShotSelectSlot2 = 23,
    QuickShotSelectSlot3 = 24,
    SwitchIgniteSkill = 25,
    AimQuickShot = 26,
    AimBulletTime = 27,
    Max = 28,
};
DECLARE_ENUM(EPlayerInputAction)

inline constexpr int32 PlayerInputActionCount = static_cast<int32>(EPlayerInputAction::Max);

// 2^-23: a squared movement input above it counts as movement.
inline constexpr float PlayerInputMovementThreshold = 1.1920928955078125e-7f;

// The player's per-character notify counters, one per value, raised by anim notify states while
// they are active (the character's NotifyCharacter list, indexed by these values).
enum class EPlayerNotifyType : uint8
{
    FreeCamera = 0,
    AttachCameraToBone = 1,
    CameraFOV = 2,
    PreventDesiredMovement = 3,
    PreventBreakMovement = 4,
    InGuard = 5,
    InDeflect = 6,
    PreventInputMovement = 7,
    PreventLeftRightMovement = 8,
    PreventBackwardMovement = 9,
    OverrideRotateRate = 10,
    BreakStopOnOppositESimpleDirection = 11,
    DodgeSuccess = 12,
    DodgePerfect = 13,
    QiActiveParry = 14,
    CombatMode = 15,
    InverseRawInputMoveRight = 16,
    InverseRawInputMoveForward = 17,
    PerformOverheadDodge = 18,
    PreventAddInputPitch = 19,
    PreventAddInputYaw = 20,
    PreventQiYinRegeneration = 21,
    PreventUpdatingLockTarget = 22,
    IgnoreFullyCancel = 23,
    Max = 24,
};
DECLARE_ENUM(EPlayerNotifyType)

// The handle of one input subscription: a fresh GUID and whether the subscription succeeded.
// The invalid id is all zero.
struct PRODUCTION_API FInputHandlerId
{
    FGuid Guid;
    bool bIsValid = false;

    static FInputHandlerId MakeNew() { return FInputHandlerId{FGuid::NewGuid(), true}; }

    bool operator==(const FInputHandlerId& Other) const
    {
        return Guid == Other.Guid && bIsValid == Other.bIsValid;
    }
    bool operator!=(const FInputHandlerId& Other) const { return !(*this == Other); }
};

inline uint32 GetTypeHash(const FInputHandlerId& Id)
{
    return GetTypeHash(Id.Guid);
}

// A handler of an input action, bound by object and reflected function name.
DECLARE_DYNAMIC_DELEGATE_OneParam(InputActionDelegate, const FInputActionInstance&, Instance);

// One subscription of the enhanced-input proxy.
struct PRODUCTION_API InputSubscriptionData
{
    FInputHandlerId HandlerId;
    TWeakObjectPtr<UObject> Owner;
    TWeakObjectPtr<UInputAction> InputAction;
    EPlayerInputAction PlayerInputAction = EPlayerInputAction::Max;
    ETriggerEvent TriggerEvent = ETriggerEvent::None;
    // Handle of the engine binding that forwards the event (0: none was made).
    uint32 BindingHandle = 0;
    InputActionDelegate Delegate;
};

// The last value the observer saw for an action and the world time it arrived.
struct PRODUCTION_API InputActionValueEntry
{
    DECLARE_STRUCT(InputActionValueEntry)

    FInputActionValue Value;
    float LastTriggeredTime = 0.0f;
};
