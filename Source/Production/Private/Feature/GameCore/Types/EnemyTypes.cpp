/*
 * Registers the enemy-related enums with the reflection system, pairing enumerators with the text
 * names that editor and Blueprint code see. The blocks are independent of one another and hold no
 * logic or shared state. The names are spelled exactly like the enumerators, so a rename has to be
 * made on both sides of a pair. Unreal stores enum properties by name in saved assets, which makes
 * a changed string a data change as well as a code change.
 */
#include "Feature/GameCore/Types/EnemyTypes.h"

#include "UObject/Reflection.h"

// There is no None or Max entry here, so a rank has no registered value that stands for "unset".
IMPLEMENT_ENUM(EEnemyRank, "/Script/Production")
{
    Enum.Value(EEnemyRank::General, "General");
    Enum.Value(EEnemyRank::Captain, "Captain");
    Enum.Value(EEnemyRank::Elite, "Elite");
    Enum.Value(EEnemyRank::Boss, "Boss");
}

// None is the entry for no particular part; the arms and legs are registered per side, so code
// that treats both arms alike has to test two values.
IMPLEMENT_ENUM(EBodyPart, "/Script/Production")
{
    Enum.Value(EBodyPart::None, "None");
    Enum.Value(EBodyPart::Head, "Head");
    Enum.Value(EBodyPart::LeftArm, "LeftArm");
    Enum.Value(EBodyPart::RightArm, "RightArm");
    Enum.Value(EBodyPart::LeftLeg, "LeftLeg");
    Enum.Value(EBodyPart::RightLeg, "RightLeg");
}

// Shield and SmallShield are separate entries, so a test for Shield alone does not match
// SmallShield.
IMPLEMENT_ENUM(EAIWeaponType, "/Script/Production")
{
    Enum.Value(EAIWeaponType::Hand, "Hand");
    Enum.Value(EAIWeaponType::Shield, "Shield");
    Enum.Value(EAIWeaponType::Sword, "Sword");
    Enum.Value(EAIWeaponType::Bow, "Bow");
    Enum.Value(EAIWeaponType::Bomb, "Bomb");
    Enum.Value(EAIWeaponType::Hammer, "Hammer");
    Enum.Value(EAIWeaponType::Spear, "Spear");
    Enum.Value(EAIWeaponType::SmallShield, "SmallShield");
}

IMPLEMENT_ENUM(ECharacterMovementType, "/Script/Production")
{
    Enum.Value(ECharacterMovementType::Stand, "Stand");
    Enum.Value(ECharacterMovementType::Walk, "Walk");
    Enum.Value(ECharacterMovementType::Run, "Run");
    Enum.Value(ECharacterMovementType::Sprint, "Sprint");
}

// Several names differ only by a prefix or suffix and are distinct states: Guard, GuardUp and
// GuardBreak, Deflect and GetDeflect, Parry and GetParry. Check which one is meant before adding a
// transition or a comparison.
IMPLEMENT_ENUM(EFSMAIStateType, "/Script/Production")
{
    Enum.Value(EFSMAIStateType::Idle, "Idle");
    Enum.Value(EFSMAIStateType::Action, "Action");
    Enum.Value(EFSMAIStateType::Hurt, "Hurt");
    Enum.Value(EFSMAIStateType::Block, "Block");
    Enum.Value(EFSMAIStateType::GuardBreak, "GuardBreak");
    Enum.Value(EFSMAIStateType::PoiseBreak, "PoiseBreak");
    Enum.Value(EFSMAIStateType::Dead, "Dead");
    Enum.Value(EFSMAIStateType::Stun, "Stun");
    Enum.Value(EFSMAIStateType::Guard, "Guard");
    Enum.Value(EFSMAIStateType::Grab, "Grab");
    Enum.Value(EFSMAIStateType::Falling, "Falling");
    Enum.Value(EFSMAIStateType::Pause, "Pause");
    Enum.Value(EFSMAIStateType::FinishMove, "FinishMove");
    Enum.Value(EFSMAIStateType::Fear, "Fear");
    Enum.Value(EFSMAIStateType::Rebound, "Rebound");
    Enum.Value(EFSMAIStateType::GetDeflect, "GetDeflect");
    Enum.Value(EFSMAIStateType::GuardUp, "GuardUp");
    Enum.Value(EFSMAIStateType::Relax, "Relax");
    Enum.Value(EFSMAIStateType::Deflect, "Deflect");
    Enum.Value(EFSMAIStateType::Parry, "Parry");
    Enum.Value(EFSMAIStateType::Rotate, "Rotate");
    Enum.Value(EFSMAIStateType::Spawn, "Spawn");
    Enum.Value(EFSMAIStateType::GetStop, "GetStop");
    Enum.Value(EFSMAIStateType::ForcePlayAnimMontage, "ForcePlayAnimMontage");
    Enum.Value(EFSMAIStateType::GettingJumpOver, "GettingJumpOver");
    Enum.Value(EFSMAIStateType::WaitForExecution, "WaitForExecution");
    Enum.Value(EFSMAIStateType::GetParry, "GetParry");
    Enum.Value(EFSMAIStateType::ShieldBreak, "ShieldBreak");
    Enum.Value(EFSMAIStateType::StepEnemyAttack, "StepEnemyAttack");
    Enum.Value(EFSMAIStateType::ReactJumpOverlap, "ReactJumpOverlap");
    Enum.Value(EFSMAIStateType::RepositionToLocation, "RepositionToLocation");
    Enum.Value(EFSMAIStateType::Freeze, "Freeze");
    // Max is registered like the real states, so code that walks the registered names meets it too
    // and must skip it.
    Enum.Value(EFSMAIStateType::Max, "Max");
}

IMPLEMENT_ENUM(EAINotifyType, "/Script/Production")
{
    Enum.Value(EAINotifyType::PreventDeadKnockBack, "PreventDeadKnockBack");
    Enum.Value(EAINotifyType::DisableCounterMeasureHurt, "DisableCounterMeasureHurt");
    Enum.Value(EAINotifyType::CanStunByGetShot, "CanStunByGetShot");
    Enum.Value(EAINotifyType::AlwaysGetQuickShot, "AlwaysGetQuickShot");
    Enum.Value(EAINotifyType::DisableCharacterAgent, "DisableCharacterAgent");
    Enum.Value(EAINotifyType::Max, "Max");
}
