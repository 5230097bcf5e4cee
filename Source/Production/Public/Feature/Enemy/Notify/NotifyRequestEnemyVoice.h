// UNotifyRequestEnemyVoice: asks the world's enemy voice director for a greeting of the wearing
// enemy (a notify request: once per stage of its combat room). Other owners are ignored.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyRequestEnemyVoice : public UAnimNotify
{
    DECLARE_CLASS(UNotifyRequestEnemyVoice, UAnimNotify)
public:
    FString GetNotifyName() const override { return TEXT("Request Enemy Greeting"); }
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};
