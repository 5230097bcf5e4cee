/*
 * Registers the enums for attack, dodge, defence, deflect, blend and drain states with the
 * reflection system. Each value is paired with a text name that is written by hand. The compiler
 * checks the enumerator but not the text, so renaming a value means changing both.
 */
#include "Feature/GameCore/Types/AnimationChooserTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ELightAttackType, "/Script/Production")
{
    Enum.Value(ELightAttackType::None, "None");
    Enum.Value(ELightAttackType::LightAttack, "LightAttack");
    Enum.Value(ELightAttackType::BurningLightAttack, "BurningLightAttack");
    // The two deprecated values stay registered so that assets which stored these names can still
    // resolve them.
    Enum.Value(ELightAttackType::ChargeLoop_Deprecated, "ChargeLoop_Deprecated");
    Enum.Value(ELightAttackType::ChargeLoopAfterDodge_Deprecated, "ChargeLoopAfterDodge_Deprecated");
    Enum.Value(ELightAttackType::ChargeAttack, "ChargeAttack");
    Enum.Value(ELightAttackType::HeavyAttack, "HeavyAttack");
    Enum.Value(ELightAttackType::LightChargeLoop, "LightChargeLoop");
}

// Dodge3 is the highest value, so a longer dodge chain needs a new enumerator and a line here.
IMPLEMENT_ENUM(EPlayerDodgeCount, "/Script/Production")
{
    Enum.Value(EPlayerDodgeCount::None, "None");
    Enum.Value(EPlayerDodgeCount::Dodge1, "Dodge1");
    Enum.Value(EPlayerDodgeCount::Dodge2, "Dodge2");
    Enum.Value(EPlayerDodgeCount::Dodge3, "Dodge3");
}

IMPLEMENT_ENUM(EDefensiveType, "/Script/Production")
{
    Enum.Value(EDefensiveType::None, "None");
    Enum.Value(EDefensiveType::Blocked, "Blocked");
    Enum.Value(EDefensiveType::Deflected, "Deflected");
    Enum.Value(EDefensiveType::Parried, "Parried");
    Enum.Value(EDefensiveType::GuardBroken, "GuardBroken");
}

IMPLEMENT_ENUM(EPlayerGetDeflectedAndGetParriedType, "/Script/Production")
{
    Enum.Value(EPlayerGetDeflectedAndGetParriedType::None, "None");
    Enum.Value(EPlayerGetDeflectedAndGetParriedType::GetDeflected, "GetDeflected");
    Enum.Value(EPlayerGetDeflectedAndGetParriedType::GetShieldDeflected, "GetShieldDeflected");
    Enum.Value(EPlayerGetDeflectedAndGetParriedType::GetParried, "GetParried");
}

IMPLEMENT_ENUM(EPlayerAnimationBlendType, "/Script/Production")
{
    Enum.Value(EPlayerAnimationBlendType::None, "None");
    Enum.Value(EPlayerAnimationBlendType::BlendToIdle, "BlendToIdle");
}

// Has no None value, unlike the other enums here, so a variable of this type cannot express "no
// direction".
IMPLEMENT_ENUM(EQiDrainDirection, "/Script/Production")
{
    Enum.Value(EQiDrainDirection::Forward, "Forward");
    Enum.Value(EQiDrainDirection::Backward, "Backward");
}
