// UNotifyEventName: a named point on a montage. When it fires on a character it is announced
// through the character's OnAnimNotifyTriggered; listeners read EventName from it. Without a
// name it announces nothing.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyEventName : public UAnimNotify
{
    DECLARE_CLASS(UNotifyEventName, UAnimNotify)
public:
    FName EventName;

    FString GetNotifyName() const override;
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};
