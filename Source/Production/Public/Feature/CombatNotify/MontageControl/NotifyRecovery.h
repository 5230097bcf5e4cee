// UNotifyRecovery: the point from which the playing montage no longer counts as playing for
// gameplay. It records on the character the montage instance that fired it (else the mesh's
// current one) and the section it lies in (none outside every section), then broadcasts the
// character's OnEventAnimationRecovery, also when there is no instance.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class UAnimMontage;

class PRODUCTION_API UNotifyRecovery : public UAnimNotify
{
    DECLARE_CLASS(UNotifyRecovery, UAnimNotify)
public:
    FString GetNotifyName() const override;
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;

    // The section of Montage at Time; none when the time lies before the first section or past
    // the montage's end, or without sections.
    static FName SectionAt(const UAnimMontage* Montage, float Time);
};
