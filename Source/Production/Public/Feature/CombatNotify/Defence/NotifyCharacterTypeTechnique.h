// UNotifyCharacterTypeTechnique: a window in which the owner carries CharacterType. A type the
// owner already had stays when the window ends; only a type the window added is removed.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UNotifyCharacterTypeTechnique : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyCharacterTypeTechnique, UAnimNotifyState)
public:
    FGameplayTag CharacterType;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

    // Whether the window running on the mesh added the type.
    bool HasAddedType(const USkeletalMeshComponent* MeshComp) const;

private:
    // The meshes whose owners got the type from this window.
    TSet<TWeakObjectPtr<const USkeletalMeshComponent>> AddedTo;
};
