/*
 * Registers three enemy enums with the reflection system under /Script/Production, pairing each
 * enumerator with the text name reflection knows it by. Those names are separate string literals,
 * so renaming an enumerator in code leaves its reflected name as it was until the string here is
 * changed too.
 */
#include "Feature/Enemy/EnemyTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EEnemyRank, "/Script/Production")
{
    Enum.Value(EEnemyRank::General, "General");
    Enum.Value(EEnemyRank::Captain, "Captain");
    Enum.Value(EEnemyRank::Elite, "Elite");
    Enum.Value(EEnemyRank::Boss, "Boss");
}

IMPLEMENT_ENUM(EBodyPart, "/Script/Production")
{
    Enum.Value(EBodyPart::None, "None");
    Enum.Value(EBodyPart::Head, "Head");
    Enum.Value(EBodyPart::LeftArm, "LeftArm");
    Enum.Value(EBodyPart::RightArm, "RightArm");
    Enum.Value(EBodyPart::LeftLeg, "LeftLeg");
    Enum.Value(EBodyPart::RightLeg, "RightLeg");
}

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
