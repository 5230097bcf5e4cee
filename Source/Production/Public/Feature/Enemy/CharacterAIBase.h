// ACharacterAIBase: the base of every enemy character: its rank, guard, reactions and the brain
// that drives it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/EnemyTypes.h"
#include "GameplayTagContainer.h"

class UBehaviorTree;
class USoundSubtitleSetAsset;

class ACharacterAIBase : public ACharacterBase
{
    DECLARE_CLASS(ACharacterAIBase, ACharacterBase)
public:
    ACharacterAIBase();
    explicit ACharacterAIBase(const FObjectInitializer& ObjectInitializer);

    // Switches the actor, then gives it a controller when activated (when it has none and names
    // an AI controller class) or detaches and destroys its controller when deactivated.
    void SetPoolActive(bool bNewActive) override;

    // The enemy's rank as edited on the character.
    EEnemyRank EnemyRank = EEnemyRank::General;

    EAIWeaponType WeaponTypeLeftHanded = EAIWeaponType::Hand;
    EAIWeaponType WeaponTypeRightHanded = EAIWeaponType::Hand;
    // The behaviour tree the enemy's controller runs.
    UBehaviorTree* Behavior = nullptr;
    // The enemy's voice: one line set per situation tag ("Voice.AllyDied", ...).
    TMap<FGameplayTag, USoundSubtitleSetAsset*> VoiceLines;

    EEnemyRank GetEnemyRank() const { return EnemyRank; }
    // The line set for the tag; null when the enemy has none.
    USoundSubtitleSetAsset* FindVoiceLine(const FGameplayTag& Tag) const;
};
