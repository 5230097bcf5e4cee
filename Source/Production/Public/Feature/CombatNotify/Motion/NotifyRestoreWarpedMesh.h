// UNotifyRestoreWarpedMesh ("Restore Warped Mesh"): brings a warped mesh back under its capsule,
// at once or blended over BlendTime seconds, on any owner that can warp its mesh.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyRestoreWarpedMesh : public UAnimNotify
{
    DECLARE_CLASS(UNotifyRestoreWarpedMesh, UAnimNotify)
public:
    float BlendTime = 0.0f;

    FString GetNotifyName() const override { return TEXT("Restore Warped Mesh"); }
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};
