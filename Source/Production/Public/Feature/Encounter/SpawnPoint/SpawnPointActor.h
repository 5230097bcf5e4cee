// ASpawnPointActor: a place in a combat room's area where the room may spawn an enemy, optionally
// restricted to enemies of some hand weapons, character types or ranks. Its root's world transform
// is the spawn transform.
//
// Rules a caller must know:
// - A point is unfiltered when none of bFilterByWeapon, bFilterByCharacterTypes and
//   bFilterByEnemyRank is set.
// - The Check operations test the masks or the tag container only, never the filter flags: the
//   room's queries combine flag and check.
// - The masks select enumerator value v by bit 1 << v (EAIWeaponType for the hands, EEnemyRank for
//   the rank).
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "GameFramework/Actor.h"
#include "GameplayTagContainer.h"

class USceneComponent;

class PRODUCTION_API ASpawnPointActor : public AActor
{
    DECLARE_CLASS(ASpawnPointActor, AActor)
public:
    ASpawnPointActor();
    explicit ASpawnPointActor(const FObjectInitializer& ObjectInitializer);

    USceneComponent* DefaultSceneRoot = nullptr;
    bool bFilterByWeapon = false;
    bool bIsFilterLeftHandedWeapon = false;
    int32 WeaponTypeLeftHanded = 0;
    bool bIsFilterRightHandedWeapon = false;
    int32 WeaponTypeRightHanded = 0;
    bool bFilterByCharacterTypes = false;
    FGameplayTagContainer CharacterTypes;
    bool bFilterByEnemyRank = false;
    int32 EnemyRank = 0;
    // Radius of the random horizontal offset the room's queries with a feet height apply.
    float RandomSpawnDistanceRange = 0.0f;

    bool IsFilterByWeapon() const { return bFilterByWeapon; }
    bool IsFilterLeftHandedWeapon() const { return bIsFilterLeftHandedWeapon; }
    bool IsFilterRightHandedWeapon() const { return bIsFilterRightHandedWeapon; }
    bool IsFilterByCharacterTypes() const { return bFilterByCharacterTypes; }
    bool IsFilterByEnemyRank() const { return bFilterByEnemyRank; }
    bool IsUnfiltered() const { return !bFilterByWeapon && !bFilterByCharacterTypes && !bFilterByEnemyRank; }
    int32 GetWeaponTypeLeftHanded() const { return WeaponTypeLeftHanded; }
    int32 GetWeaponTypeRightHanded() const { return WeaponTypeRightHanded; }
    int32 GetEnemyRank() const { return EnemyRank; }
    FGameplayTagContainer GetCharacterTypes() const { return CharacterTypes; }
    float GetRandomSpawnDistanceRange() const { return RandomSpawnDistanceRange; }

    bool CheckWeaponTypeLeftHanded(EAIWeaponType InWeaponType) const;
    bool CheckWeaponTypeRightHanded(EAIWeaponType InWeaponType) const;
    bool CheckEnemyRank(EEnemyRank InEnemyRank) const;
    // The point holds one of the given tags or a tag below one of them; false for none given.
    bool CheckCharacterTypes(const FGameplayTagContainer& InCharacterTypes) const;

    // With bFilterByWeapon: whether each hand's filter is on and accepts the weapon.
    bool MatchesRightHand(EAIWeaponType RightHandedWeapon) const;
    bool MatchesLeftHand(EAIWeaponType LeftHandedWeapon) const;

    // The bit of an enumerator value in a mask: set when the mask AND 1 << Value, as a signed
    // 32-bit number, is above zero (so bit 31 never counts).
    static bool IsBitSet(int32 Mask, uint8 Value);
};
