// UCharacterMoveToTargetComponent: moves its character up to a target with a montage.
// Characters create it in their constructor; it works only while something asks it to.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Data/DataAsset.h"

class UAnimMontage;

// How a move to a target plays: the montage that starts it and its end part, an end montage
// (bUseEndMontage) or a section of the start montage.
class PRODUCTION_API UCharacterMoveToTargetConfig : public UDataAsset
{
    DECLARE_CLASS(UCharacterMoveToTargetConfig, UDataAsset)
public:
    UAnimMontage* StartMontage = nullptr;
    bool bUseEndMontage = false;
    UAnimMontage* EndMontage = nullptr;
    FName EndSection;

    // The end part is set: the end montage with bUseEndMontage, else the end section.
    bool HasEndPart() const { return bUseEndMontage ? EndMontage != nullptr : !EndSection.IsNone(); }
};

class PRODUCTION_API UCharacterMoveToTargetComponent : public UActorComponent
{
    DECLARE_CLASS(UCharacterMoveToTargetComponent, UActorComponent)
};
