/*
 * Shows a subtitle when an animation reaches this notify, with or without a sound. Notify finds
 * the subtitle subsystem through the mesh's owner and then takes one of two paths. Without a sound
 * the line lasts SubtitleDuration; with one, SpawnSound starts it and the subsystem ties the line
 * to the resulting audio component. No subsystem means neither sound nor line.
 */
#include "Feature/Narrative/Subtitle/NotifySubtitle.h"

#include "Audio/SoundAttenuation.h"
#include "Audio/SoundBase.h"
#include "Audio/SoundConcurrency.h"
#include "Components/AudioComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/AttachLocation.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogSubtitle, Log, All);

IMPLEMENT_CLASS(UNotifySubtitle, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Sound, Edit);
    REFLECT_PROPERTY(Class, SubtitleName, Edit);
    REFLECT_PROPERTY(Class, SubtitleText, Edit);
    REFLECT_PROPERTY(Class, SubtitlePriority, Edit);
    REFLECT_PROPERTY(Class, SubtitleWeight, Edit);
    REFLECT_PROPERTY(Class, SubtitleDuration, Edit);
    REFLECT_PROPERTY(Class, VolumeMultiplier, Edit);
    REFLECT_PROPERTY(Class, PitchMultiplier, Edit);
    REFLECT_PROPERTY(Class, StartTime, Edit);
    REFLECT_PROPERTY(Class, AttenuationSettings, Edit);
    REFLECT_PROPERTY(Class, ConcurrencySettings, Edit);
    REFLECT_PROPERTY(Class, bAttach, Edit);
    REFLECT_PROPERTY(Class, AttachName, Edit);
    REFLECT_PROPERTY(Class, bStopWhenAttachedToDestroyed, Edit);
}

// The name carries the sound's name when one is set, so notifies with different sounds can be told
// apart.
FString UNotifySubtitle::GetNotifyName() const
{
    return Sound ? FString::Printf(TEXT("Subtitle with Sound: %s"), *Sound->GetName())
                 : FString(TEXT("Subtitle"));
}

void UNotifySubtitle::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                             const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    USubtitleSubsystem* Subtitles =
        MeshComp ? USubtitleSubsystem::GetSubtitleSubsystem(MeshComp->GetOwner()) : nullptr;
    if (!Subtitles)
    {
        return;
    }
    // SubtitleDuration matters on this path alone; with a sound, the line's time comes from the
    // audio component.
    if (!Sound)
    {
        Subtitles->ShowSubtitle(SubtitleName, SubtitleText, SubtitlePriority, SubtitleWeight,
                                SubtitleDuration);
        return;
    }
    // Checked before spawning, so an unplayable sound leaves no line waiting on audio that would
    // not start.
    if (!Sound->IsPlayable())
    {
        UE_LOG(LogSubtitle, Warning, TEXT("%s: the sound %s has nothing to play; no line is queued"),
               *GetName(), *Sound->GetName());
        return;
    }
    // The sound is spawned while the arguments are evaluated. An empty SubtitleText therefore
    // still plays the sound and just queues no line, and a null component queues no line either.
    Subtitles->ShowSubtitleByAudioComponent(SubtitleName, SubtitleText, SubtitlePriority, SubtitleWeight,
                                            SpawnSound(*MeshComp));
}

UAudioComponent* UNotifySubtitle::SpawnSound(USkeletalMeshComponent& MeshComp) const
{
    if (bAttach)
    {
        // Attached, the sound follows AttachName on the mesh with zero offset, and
        // bStopWhenAttachedToDestroyed decides whether it outlives the mesh.
        return UGameplayStatics::SpawnSoundAttached(
            Sound, &MeshComp, AttachName, FVector::ZeroVector, FRotator::ZeroRotator,
            EAttachLocation::SnapToTarget, bStopWhenAttachedToDestroyed, VolumeMultiplier, PitchMultiplier,
            StartTime, AttenuationSettings, ConcurrencySettings, true);
    }
    // Here the mesh's position and rotation are read once, so the sound stays where the notify
    // fired while the mesh moves on.
    return UGameplayStatics::SpawnSoundAtLocation(
        &MeshComp, Sound, MeshComp.GetComponentLocation(), MeshComp.GetComponentRotation(), VolumeMultiplier,
        PitchMultiplier, StartTime, AttenuationSettings, ConcurrencySettings, true);
}
