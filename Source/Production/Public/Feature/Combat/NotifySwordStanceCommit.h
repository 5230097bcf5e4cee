// UNotifySwordStanceCommit: marks the moment of a draw or sheath animation at which the player's
// sword is in its new place; the player's sword-stance component commits its transition there.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifySwordStanceCommit : public UAnimNotify
{
    DECLARE_CLASS(UNotifySwordStanceCommit, UAnimNotify)
public:
    FString GetNotifyName() const override { return TEXT("Sword Stance Commit"); }
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};
