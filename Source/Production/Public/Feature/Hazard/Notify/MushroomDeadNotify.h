// UMushroomDeadNotify: the "Dead" notify of a mushroom's activation montage: it kills the mushroom after its blast. It does
// nothing on a mesh whose owner is no mushroom.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class PRODUCTION_API UMushroomDeadNotify : public UAnimNotify
{
    DECLARE_CLASS(UMushroomDeadNotify, UAnimNotify)
public:
    FString GetNotifyName() const override { return TEXT("Dead"); }
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};
