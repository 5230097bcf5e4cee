// The target filters of named commands (see UCommandTargetFilterBase): each narrows the enemies a
// command may reach. All of them drop the entries that no longer resolve first and keep the input
// order, except the pick by distance, which sorts.
//
// - Class: enemies of at least one listed class (or a subclass); empty entries match nothing.
// - CharacterType: enemies whose character types hold a listed tag (parents count); only tags below
//   "Character.Type" are usable.
// - Distance: enemies between MinDistance and MaxDistance (both included) from the reference.
// - InCameraView: enemies whose location projects inside the first local player's viewport.
// - PickByDistance: the AmountToPick nearest (or farthest) to the reference, in that order.
// - PickRandom: AmountToPick enemies drawn at random, in list order.
// - PickSpecific: the listed enemies that are loaded.
// - WeaponType: enemies whose hands match one listed entry.
// Without a reference actor (no local player character, or no sender) the distance filters empty
// the list; an amount below 0 counts as 0.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/Command/CommandTargetFilterBase.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"

class PRODUCTION_API UCommandTargetFilterClass : public UCommandTargetFilterBase
{
    DECLARE_CLASS(UCommandTargetFilterClass, UCommandTargetFilterBase)
public:
    TArray<TSubclassOf<ACharacterAIBase>> TargetClasses;

    void ApplyFilter(AActor* CommandSender, TArray<TWeakObjectPtr<ACharacterAIBase>>& Targets) override;
    FString GetSummary() const override;
};

class PRODUCTION_API UCommandTargetFilterCharacterType : public UCommandTargetFilterBase
{
    DECLARE_CLASS(UCommandTargetFilterCharacterType, UCommandTargetFilterBase)
public:
    // The root every usable tag lies below.
    static constexpr const TCHAR* CharacterTypeRoot = TEXT("Character.Type");

    FGameplayTagContainer CharacterTypes;

    // A valid tag strictly below "Character.Type".
    static bool IsUsableCharacterType(const FGameplayTag& Tag);

    void ApplyFilter(AActor* CommandSender, TArray<TWeakObjectPtr<ACharacterAIBase>>& Targets) override;
    FString GetSummary() const override;
};

class PRODUCTION_API UCommandTargetFilterDistance : public UCommandTargetFilterBase
{
    DECLARE_CLASS(UCommandTargetFilterDistance, UCommandTargetFilterBase)
public:
    float MinDistance = 0.0f;
    float MaxDistance = 1500.0f;
    ECommandTargetFilterReferenceActorType ReferenceActorType =
        ECommandTargetFilterReferenceActorType::Player;

    void ApplyFilter(AActor* CommandSender, TArray<TWeakObjectPtr<ACharacterAIBase>>& Targets) override;
    FString GetSummary() const override;
};

class PRODUCTION_API UCommandTargetFilterInCameraView : public UCommandTargetFilterBase
{
    DECLARE_CLASS(UCommandTargetFilterInCameraView, UCommandTargetFilterBase)
public:
    void ApplyFilter(AActor* CommandSender, TArray<TWeakObjectPtr<ACharacterAIBase>>& Targets) override;
    FString GetSummary() const override;
};

class PRODUCTION_API UCommandTargetFilterPickByDistance : public UCommandTargetFilterBase
{
    DECLARE_CLASS(UCommandTargetFilterPickByDistance, UCommandTargetFilterBase)
public:
    int32 AmountToPick = 1;
    ECommandTargetFilterPickByDistancePolicy PickPolicy = ECommandTargetFilterPickByDistancePolicy::Nearest;
    ECommandTargetFilterReferenceActorType ReferenceActorType =
        ECommandTargetFilterReferenceActorType::Player;

    void ApplyFilter(AActor* CommandSender, TArray<TWeakObjectPtr<ACharacterAIBase>>& Targets) override;
    FString GetSummary() const override;
};

class PRODUCTION_API UCommandTargetFilterPickRandom : public UCommandTargetFilterBase
{
    DECLARE_CLASS(UCommandTargetFilterPickRandom, UCommandTargetFilterBase)
public:
    int32 AmountToPick = 1;

    void ApplyFilter(AActor* CommandSender, TArray<TWeakObjectPtr<ACharacterAIBase>>& Targets) override;
    FString GetSummary() const override;
};

class PRODUCTION_API UCommandTargetFilterPickSpecific : public UCommandTargetFilterBase
{
    DECLARE_CLASS(UCommandTargetFilterPickSpecific, UCommandTargetFilterBase)
public:
    // Resolved without loading: an entry that is not loaded matches nothing.
    TArray<TSoftObjectPtr<ACharacterAIBase>> SpecificTargets;

    void ApplyFilter(AActor* CommandSender, TArray<TWeakObjectPtr<ACharacterAIBase>>& Targets) override;
    FString GetSummary() const override;
};

// One accepted pair of hands; a side whose flag is off takes any weapon.
struct PRODUCTION_API CommandTargetFilterWeaponTypeParams
{
    DECLARE_STRUCT(CommandTargetFilterWeaponTypeParams)
    bool bFilterByLeftHandWeaponType = false;
    EAIWeaponType LeftHandWeaponType = EAIWeaponType::Hand;
    bool bFilterByRightHandWeaponType = false;
    EAIWeaponType RightHandWeaponType = EAIWeaponType::Hand;
};

class PRODUCTION_API UCommandTargetFilterWeaponType : public UCommandTargetFilterBase
{
    DECLARE_CLASS(UCommandTargetFilterWeaponType, UCommandTargetFilterBase)
public:
    TArray<CommandTargetFilterWeaponTypeParams> WeaponTypes;

    void ApplyFilter(AActor* CommandSender, TArray<TWeakObjectPtr<ACharacterAIBase>>& Targets) override;
    FString GetSummary() const override;
};
