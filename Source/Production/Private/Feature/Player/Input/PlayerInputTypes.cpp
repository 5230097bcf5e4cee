/*
 * Registers the player input types with the reflection system and defines the log category for
 * player input. Two enums are listed value by value, each enumerator paired with the text name
 * that reflection knows it by, and one struct exposes its two fields. Nothing here handles input;
 * the tables only let reflected code find these types, their values and their fields by name.
 */
#include "Feature/Player/Input/PlayerInputTypes.h"

#include "UObject/Reflection.h"

// Provides the one definition of this category. Defining it again in another source file would
// clash at link time.
DEFINE_LOG_CATEGORY(LogPlayerInput);

// A table written by hand: an enumerator that gets no line here stays unknown to reflection under
// its name, even though C++ code can use it. The text is a separate literal, so renaming an
// enumerator leaves the reflected name as it was until the string is edited too.
IMPLEMENT_ENUM(EPlayerInputAction, "/Script/Production")
{
    Enum.Value(EPlayerInputAction::Jump, "Jump");
    Enum.Value(EPlayerInputAction::Attack, "Attack");
    Enum.Value(EPlayerInputAction::HeavyAttack, "HeavyAttack");
    Enum.Value(EPlayerInputAction::ComboFinisher, "ComboFinisher");
    Enum.Value(EPlayerInputAction::Defend, "Defend");
    Enum.Value(EPlayerInputAction::Dodge, "Dodge");
    Enum.Value(EPlayerInputAction::Interact, "Interact");
    Enum.Value(EPlayerInputAction::Healing, "Healing");
    Enum.Value(EPlayerInputAction::ChiGuard, "ChiGuard");
    Enum.Value(EPlayerInputAction::InputMovement, "InputMovement");
    Enum.Value(EPlayerInputAction::InputLook, "InputLook");
    Enum.Value(EPlayerInputAction::QiDrain, "QiDrain");
    Enum.Value(EPlayerInputAction::LeftTrigger, "LeftTrigger");
    Enum.Value(EPlayerInputAction::RightTrigger, "RightTrigger");
    Enum.Value(EPlayerInputAction::LockCamera, "LockCamera");
    Enum.Value(EPlayerInputAction::ResetCamera, "ResetCamera");
    Enum.Value(EPlayerInputAction::SelectTarget, "SelectTarget");
    Enum.Value(EPlayerInputAction::BurningForm, "BurningForm");
    Enum.Value(EPlayerInputAction::Sprint, "Sprint");
    Enum.Value(EPlayerInputAction::Aim, "Aim");
    Enum.Value(EPlayerInputAction::QuickShotSwitchNext, "QuickShotSwitchNext");
    Enum.Value(EPlayerInputAction::QuickShotSwitchPrev, "QuickShotSwitchPrev");
    Enum.Value(EPlayerInputAction::QuickShotSelectSlot1, "QuickShotSelectSlot1");
    Enum.Value(EPlayerInputAction::QuickShotSelectSlot2, "QuickShotSelectSlot2");
    Enum.Value(EPlayerInputAction::QuickShotSelectSlot3, "QuickShotSelectSlot3");
    Enum.Value(EPlayerInputAction::SwitchIgniteSkill, "SwitchIgniteSkill");
    Enum.Value(EPlayerInputAction::AimQuickShot, "AimQuickShot");
    Enum.Value(EPlayerInputAction::AimBulletTime, "AimBulletTime");
    // Max is registered like an ordinary entry, so code that walks the reflected values meets it
    // as well.
    Enum.Value(EPlayerInputAction::Max, "Max");
}

// Follows the same rule as the table above: enumerator and text must be kept in step by hand, and
// a new notify type needs its own line before Max.
IMPLEMENT_ENUM(EPlayerNotifyType, "/Script/Production")
{
    Enum.Value(EPlayerNotifyType::FreeCamera, "FreeCamera");
    Enum.Value(EPlayerNotifyType::AttachCameraToBone, "AttachCameraToBone");
    Enum.Value(EPlayerNotifyType::CameraFOV, "CameraFOV");
    Enum.Value(EPlayerNotifyType::PreventDesiredMovement, "PreventDesiredMovement");
    Enum.Value(EPlayerNotifyType::PreventBreakMovement, "PreventBreakMovement");
    Enum.Value(EPlayerNotifyType::InGuard, "InGuard");
    Enum.Value(EPlayerNotifyType::InDeflect, "InDeflect");
    Enum.Value(EPlayerNotifyType::PreventInputMovement, "PreventInputMovement");
    Enum.Value(EPlayerNotifyType::PreventLeftRightMovement, "PreventLeftRightMovement");
    Enum.Value(EPlayerNotifyType::PreventBackwardMovement, "PreventBackwardMovement");
    Enum.Value(EPlayerNotifyType::OverrideRotateRate, "OverrideRotateRate");
    Enum.Value(EPlayerNotifyType::BreakStopOnOppositESimpleDirection, "BreakStopOnOppositESimpleDirection");
    Enum.Value(EPlayerNotifyType::DodgeSuccess, "DodgeSuccess");
    Enum.Value(EPlayerNotifyType::DodgePerfect, "DodgePerfect");
    Enum.Value(EPlayerNotifyType::QiActiveParry, "QiActiveParry");
    Enum.Value(EPlayerNotifyType::CombatMode, "CombatMode");
    Enum.Value(EPlayerNotifyType::InverseRawInputMoveRight, "InverseRawInputMoveRight");
    Enum.Value(EPlayerNotifyType::InverseRawInputMoveForward, "InverseRawInputMoveForward");
    Enum.Value(EPlayerNotifyType::PerformOverheadDodge, "PerformOverheadDodge");
    Enum.Value(EPlayerNotifyType::PreventAddInputPitch, "PreventAddInputPitch");
    Enum.Value(EPlayerNotifyType::PreventAddInputYaw, "PreventAddInputYaw");
    Enum.Value(EPlayerNotifyType::PreventQiYinRegeneration, "PreventQiYinRegeneration");
    Enum.Value(EPlayerNotifyType::PreventUpdatingLockTarget, "PreventUpdatingLockTarget");
    Enum.Value(EPlayerNotifyType::IgnoreFullyCancel, "IgnoreFullyCancel");
    Enum.Value(EPlayerNotifyType::Max, "Max");
}

// Pairs an input value with the time it last triggered. Both fields carry CPF_BlueprintVisible
// without CPF_Edit, so Blueprint graphs can reach them but property panels do not offer them for
// editing.
IMPLEMENT_STRUCT(InputActionValueEntry, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Value, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, LastTriggeredTime, CPF_BlueprintVisible);
}
