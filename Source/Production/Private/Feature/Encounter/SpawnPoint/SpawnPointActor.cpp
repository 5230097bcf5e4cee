/*
 * Describes a spawn point whose filters tell which enemies may use it. The weapon and rank filters
 * are bit masks tested through IsBitSet, while character types are compared as gameplay tags. The
 * Check methods test the stored value alone; the Matches methods also require the filter of that
 * hand to be switched on.
 */
#include "Feature/Encounter/SpawnPoint/SpawnPointActor.h"

#include "Components/SceneComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ASpawnPointActor, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, DefaultSceneRoot, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, bFilterByWeapon, Edit);
    REFLECT_PROPERTY(Class, bIsFilterLeftHandedWeapon, Edit);
    REFLECT_PROPERTY(Class, WeaponTypeLeftHanded, Edit);
    REFLECT_PROPERTY(Class, bIsFilterRightHandedWeapon, Edit);
    REFLECT_PROPERTY(Class, WeaponTypeRightHanded, Edit);
    REFLECT_PROPERTY(Class, bFilterByCharacterTypes, Edit);
    REFLECT_PROPERTY(Class, CharacterTypes, Edit);
    REFLECT_PROPERTY(Class, bFilterByEnemyRank, Edit);
    REFLECT_PROPERTY(Class, EnemyRank, Edit);
    REFLECT_PROPERTY(Class, RandomSpawnDistanceRange, Edit);
    REFLECT_FUNCTION(Class, IsFilterByWeapon, {}, Pure);
    REFLECT_FUNCTION(Class, IsFilterLeftHandedWeapon, {}, Pure);
    REFLECT_FUNCTION(Class, IsFilterRightHandedWeapon, {}, Pure);
    REFLECT_FUNCTION(Class, IsFilterByCharacterTypes, {}, Pure);
    REFLECT_FUNCTION(Class, IsFilterByEnemyRank, {}, Pure);
    REFLECT_FUNCTION(Class, GetWeaponTypeLeftHanded, {}, Pure);
    REFLECT_FUNCTION(Class, GetWeaponTypeRightHanded, {}, Pure);
    REFLECT_FUNCTION(Class, GetEnemyRank, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterTypes, {}, Pure);
    REFLECT_FUNCTION(Class, GetRandomSpawnDistanceRange, {}, Pure);
    REFLECT_FUNCTION(Class, CheckWeaponTypeLeftHanded, {"InWeaponType"}, Pure);
    REFLECT_FUNCTION(Class, CheckWeaponTypeRightHanded, {"InWeaponType"}, Pure);
    REFLECT_FUNCTION(Class, CheckEnemyRank, {"InEnemyRank"}, Pure);
    REFLECT_FUNCTION(Class, CheckCharacterTypes, {"InCharacterTypes"}, Pure);
}

// Forwards to the other constructor so that the component setup exists once.
ASpawnPointActor::ASpawnPointActor() : ASpawnPointActor(FObjectInitializer::Get()) {}

ASpawnPointActor::ASpawnPointActor(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    // The editor's facing arrow has no place in a game build.
    DefaultSceneRoot = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot"));
    SetRootComponent(DefaultSceneRoot);
}

// Bit N of the mask stands for enum value N: mask 5 has bits 0 and 2 set, so it accepts values 0
// and 2 and refuses 1.
bool ASpawnPointActor::IsBitSet(int32 Mask, uint8 Value)
{
    // Shifting a 32-bit value by 32 or more is undefined in C++, so such values count as not set.
    if (Value >= 32)
    {
        return false;
    }
    const uint32 Bit = uint32(1) << Value;
    return static_cast<int32>(uint32(Mask) & Bit) > 0;
}

bool ASpawnPointActor::CheckWeaponTypeLeftHanded(EAIWeaponType InWeaponType) const
{
    return IsBitSet(WeaponTypeLeftHanded, uint8(InWeaponType));
}

bool ASpawnPointActor::CheckWeaponTypeRightHanded(EAIWeaponType InWeaponType) const
{
    return IsBitSet(WeaponTypeRightHanded, uint8(InWeaponType));
}

bool ASpawnPointActor::CheckEnemyRank(EEnemyRank InEnemyRank) const
{
    return IsBitSet(EnemyRank, uint8(InEnemyRank));
}

// One shared tag is enough, and an empty container on either side gives false. Whether the filter
// is enabled is not looked at here.
bool ASpawnPointActor::CheckCharacterTypes(const FGameplayTagContainer& InCharacterTypes) const
{
    return CharacterTypes.HasAny(InCharacterTypes);
}

// A filter that is switched off gives false, meaning no match rather than no restriction.
// bFilterByWeapon is not consulted, so a caller has to take it into account separately.
bool ASpawnPointActor::MatchesRightHand(EAIWeaponType RightHandedWeapon) const
{
    return bIsFilterRightHandedWeapon && CheckWeaponTypeRightHanded(RightHandedWeapon);
}

bool ASpawnPointActor::MatchesLeftHand(EAIWeaponType LeftHandedWeapon) const
{
    return bIsFilterLeftHandedWeapon && CheckWeaponTypeLeftHanded(LeftHandedWeapon);
}
