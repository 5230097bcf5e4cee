// UMushRoomExplodeNotify: the "Explode" notify of a mushroom's activation montage: it blows the mushroom up. It does
// nothing on a mesh whose owner is no mushroom.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class PRODUCTION_API UMushRoomExplodeNotify : public UAnimNotify
{
    DECLARE_CLASS(UMushRoomExplodeNotify, UAnimNotify)
public:
    FString GetNotifyName() const override { return TEXT("Explode"); }
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};
