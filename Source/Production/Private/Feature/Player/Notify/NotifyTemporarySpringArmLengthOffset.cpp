/*
 * Reports itself as deprecated on screen when its animation window begins, using the static
 * ShowDeprecated of UNotifyRotateCameraToBehindPlayer.
 */
#include "Feature/Player/Notify/NotifyTemporarySpringArmLengthOffset.h"

#include "Feature/Player/Notify/NotifyRotateCameraToBehindPlayer.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyTemporarySpringArmLengthOffset, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    // Reflecting these values keeps them visible in the editor and to Blueprints.
    REFLECT_PROPERTY(Class, TemporarySpringArmLengthOffset, Edit);
    REFLECT_PROPERTY(Class, TemporaryInterpolationSpeed, Edit);
}

void UNotifyTemporarySpringArmLengthOffset::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                        UAnimSequenceBase* Animation, float TotalDuration,
                                                        const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    // The message goes out at each begin of the window, so a looping animation shows it again on
    // each pass.
    UNotifyRotateCameraToBehindPlayer::ShowDeprecated(TEXT("[Deprecated] NotifyTemporarySpringArmLengthOffset"));
}
