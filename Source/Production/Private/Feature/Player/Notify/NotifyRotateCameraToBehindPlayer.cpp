/*
 * Shows a red deprecation message on screen when its animation window begins. ShowDeprecated is
 * static, so other notify classes can report themselves through it as well.
 */
#include "Feature/Player/Notify/NotifyRotateCameraToBehindPlayer.h"

#include "Engine/Engine.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyRotateCameraToBehindPlayer, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bIsCheckEnableAutoRotate, Edit);
    REFLECT_PROPERTY(Class, bIsOverrideRotateSpeed, Edit);
    REFLECT_PROPERTY(Class, RotateSpeed, Edit);
    REFLECT_PROPERTY(Class, bIsRotatePitch, Edit);
    REFLECT_PROPERTY(Class, bIsDisableMovementInput, Edit);
}

void UNotifyRotateCameraToBehindPlayer::ShowDeprecated(const TCHAR* Message)
{
    // GEngine can be null when no engine object is running, and the message is then dropped.
    if (GEngine)
    {
        // Key -1 adds a new line each time instead of replacing an earlier one, so repeated
        // windows stack their messages until each times out.
        GEngine->AddOnScreenDebugMessage(-1, DeprecatedMessageSeconds, FColor::Red, Message, true);
    }
}

void UNotifyRotateCameraToBehindPlayer::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                                    float TotalDuration,
                                                    const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ShowDeprecated(TEXT("[Deprecated] NotifyRotateCameraToBehindPlayer"));
}
