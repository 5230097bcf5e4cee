// UDACharacterFSM: the reaction animations of an enemy kind. The enemy's reaction states ask it
// for the montage that fits a hit; "random" is a uniform pick over the whole list, and an empty
// list gives no montage.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/Enemy/EnemyMontageTypes.h"
#include "Feature/GameCore/Types/DirectionTypes.h"

struct DamageProperty;

class PRODUCTION_API UDACharacterFSM : public UDataAsset
{
    DECLARE_CLASS(UDACharacterFSM, UDataAsset)
public:
    using FMontageList = TArray<AnimMontageWithPushBackVelocity>;
    using FDirectionalMontages = TMap<ESimpleDirection, AnimMontageWithPushBackVelocity>;

    // ---- Death ----
    PushBackVelocity DeadNormalPushBackVelocity;
    FMontageList DeadNormalFront;
    FDirectionalMontages DirectionalDeadNormalFront;
    FMontageList DeadNormalLeft;
    FMontageList DeadNormalRight;
    FMontageList DeadNormalBack;
    PushBackVelocity DeadHeavyPushBackVelocity;
    FMontageList DeadHeavyFront;
    FDirectionalMontages DirectionalDeadHeavyFront;
    FMontageList DeadHeavyBack;
    PushBackVelocity DeadKnockDownPushBackVelocity;
    FMontageList DeadKnockDownFront;
    FDirectionalMontages DirectionalDeadKnockDownFront;
    FMontageList DeadKnockDownBack;
    UAnimMontage* DeadInPlace = nullptr;

    // ---- Burn ----
    TArray<UAnimMontage*> BurnAnimMontages;
    // A random burn montage; null for an empty list.
    UAnimMontage* GetBurnAnimMontage() const;

    // ---- Special reactions ----
    TArray<TaggedDirectionAnimMontageWithPushBackVelocity> SpecialDirectionMontages;

    // The special reaction for the request's hit tag and damage, from SpecialDirectionMontages.
    bool GetDirectionSpecialMontage(SpecialDirectionMontageRequest& Request) const
    {
        return SelectSpecialDirectionMontage(Request, SpecialDirectionMontages);
    }

    // The death montage for the hit, by its knockback level and direction, with the push-back
    // to use (the entry's own when it overrides its list's). No montage when nothing fits.
    void GetDeadAnimMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                            PushBackVelocity& OutPushBack) const;

    // The direction the hit came from: its override when set, else its damage direction.
    // A hit from the front that lands front-right takes the map's Right entry, one that lands
    // front-left its Left entry, when the map has one; otherwise a random entry of the list.
    static const AnimMontageWithPushBackVelocity*
    SelectDirectionalEntry(const FMontageList& Front, const FDirectionalMontages& Directional,
                           const DamageProperty& Prop);
    static const AnimMontageWithPushBackVelocity* SelectRandomEntry(const FMontageList& List);
};
