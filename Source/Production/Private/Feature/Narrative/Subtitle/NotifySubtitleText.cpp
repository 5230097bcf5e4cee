/*
 * Shows a text-only subtitle for the length of an animation notify state. The line is queued once,
 * when the state begins, and the subtitle subsystem counts its time down from there.
 */
#include "Feature/Narrative/Subtitle/NotifySubtitleText.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifySubtitleText, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, SubtitleName, Edit);
    REFLECT_PROPERTY(Class, SubtitleText, Edit);
    REFLECT_PROPERTY(Class, SubtitlePriority, Edit);
    REFLECT_PROPERTY(Class, SubtitleWeight, Edit);
}

FString UNotifySubtitleText::GetNotifyName() const
{
    return FString::Printf(TEXT("Subtitle: %s"), *SubtitleText.ToString());
}

void UNotifySubtitleText::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                      float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    // The subsystem is looked up through the mesh's owner; with no mesh or no subsystem the notify
    // does nothing.
    if (USubtitleSubsystem* Subtitles =
            MeshComp ? USubtitleSubsystem::GetSubtitleSubsystem(MeshComp->GetOwner()) : nullptr)
    {
        // TotalDuration becomes the line's time, so a state 2.5 seconds long asks for a 2.5 second
        // subtitle.
        Subtitles->ShowSubtitle(SubtitleName, SubtitleText, SubtitlePriority, SubtitleWeight, TotalDuration);
    }
}
