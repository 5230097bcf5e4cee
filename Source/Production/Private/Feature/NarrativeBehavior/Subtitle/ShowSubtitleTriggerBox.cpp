/*
 * Shows a single subtitle, with or without sound, when a player character enters the box. The
 * overlap handler passes the save claim, clears subtitles by weight and priority, shows its own
 * and then announces it through an event shared by the class. It does not wait for the subtitle to
 * end; ShownHandle keeps the result.
 */
#include "Feature/NarrativeBehavior/Subtitle/ShowSubtitleTriggerBox.h"

#include "Audio/SoundAttenuation.h"
#include "Audio/SoundBase.h"
#include "Audio/SoundConcurrency.h"
#include "Components/SceneComponent.h"
#include "Components/ShapeComponent.h"
#include "Engine/World.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "SubtitleBoxUniqueID.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AShowSubtitleTriggerBox, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bShouldDisableAfterTriggered, Edit);
    REFLECT_PROPERTY(Class, bShouldSaveIfTriggered, Edit);
    REFLECT_PROPERTY(Class, UniqueID, Edit);
    REFLECT_PROPERTY(Class, SubtitleWeightResolve, Edit);
    REFLECT_PROPERTY(Class, SubtitleName, Edit);
    REFLECT_PROPERTY(Class, SubtitleText, Edit);
    REFLECT_PROPERTY(Class, SubtitlePriority, Edit);
    REFLECT_PROPERTY(Class, SubtitleWeight, Edit);
    REFLECT_PROPERTY(Class, SubtitleDuration, Edit);
    REFLECT_PROPERTY(Class, Sound, Edit);
    REFLECT_PROPERTY(Class, VolumeMultiplier, Edit);
    REFLECT_PROPERTY(Class, PitchMultiplier, Edit);
    REFLECT_PROPERTY(Class, StartTime, Edit);
    REFLECT_PROPERTY(Class, AttenuationSettings, Edit);
    REFLECT_PROPERTY(Class, ConcurrencySettings, Edit);
}

AShowSubtitleTriggerBox::AShowSubtitleTriggerBox()
{
    PrimaryActorTick.bCanEverTick = false;
}

// Created on first use and shared by the boxes of this class; the box that fired is passed as the
// argument.
FOnAnyShowSubtitleTriggerBox& AShowSubtitleTriggerBox::OnAnyShown()
{
    static FOnAnyShowSubtitleTriggerBox Event;
    return Event;
}

void AShowSubtitleTriggerBox::OnConstruction(const FTransform& Transform)
{
    Super::OnConstruction(Transform);
    SubtitleBoxUniqueID::MakeWhenNone(*this, UniqueID);
}

void AShowSubtitleTriggerBox::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    if (!Cast<ACharacterPlayerBase>(OtherActor))
    {
        return;
    }
    // Comes before the clearing, so a box whose claim is refused does not disturb subtitles
    // already on screen.
    if (bShouldSaveIfTriggered && !SubtitleBoxUniqueID::ClaimInSave(*this, UniqueID))
    {
        return;
    }
    USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(this);
    if (!Subtitles)
    {
        return;
    }
    // Has to come before the new subtitle is added, or the clearing could affect that one too.
    Subtitles->ClearSubtitleByWeightPriority(SubtitlePriority, SubtitleWeightResolve, SubtitleWeight);
    if (Sound)
    {
        const USceneComponent* Root = GetRootComponent();
        // The sound stays at the box and does not follow the player. SubtitleDuration is not
        // passed here; it applies only to the silent case below.
        ShownHandle = Subtitles->SpawnSoundSubtitleAtLocation(
            this, Sound, SubtitleName, SubtitleText, SubtitlePriority, SubtitleWeight,
            Root ? Root->GetComponentLocation() : FVector::ZeroVector,
            Root ? Root->GetComponentRotation() : FRotator::ZeroRotator, VolumeMultiplier, PitchMultiplier,
            StartTime, AttenuationSettings, ConcurrencySettings);
    }
    else
    {
        ShownHandle = Subtitles->ShowSubtitle(SubtitleName, SubtitleText, SubtitlePriority, SubtitleWeight,
                                              SubtitleDuration);
    }
    // Sent after ShownHandle is set, so listeners run when the handle of this showing is already
    // stored.
    OnAnyShown().Broadcast(*this);
    // There is no triggered flag: the box is disabled by turning off its overlaps and collision,
    // so later entries do not reach this handler. Without the option, each entry shows the
    // subtitle again, subject to the save claim.
    if (bShouldDisableAfterTriggered)
    {
        if (UShapeComponent* Shape = GetCollisionComponent())
        {
            Shape->SetGenerateOverlapEvents(false);
        }
        SetActorEnableCollision(false);
    }
}
