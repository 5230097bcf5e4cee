// AShowSubtitleTriggerBox: a box that shows one subtitle line when the player walks into it: text
// for SubtitleDuration seconds, or voiced at the box when it has a Sound. It first clears the
// queue's lines by SubtitleWeightResolve against its own priority and weight.
//
// Rules a caller must know:
// - Only the player character counts. With bShouldSaveIfTriggered the line shows once per
//   playthrough: the box's UniqueID is added to the save (written at once), and a box whose
//   identifier is saved, or that finds no game instance, does nothing.
// - With bShouldDisableAfterTriggered the box's collision goes off after it showed its line.
// - UniqueID, when none, is made on construction: "<world>_<box>_<32 hex digits>".
// - OnAnyShown tells listeners (the event log) of every line a box showed. It never ticks.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Engine/TriggerBox.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"

class AShowSubtitleTriggerBox;
class USoundAttenuation;
class USoundBase;
class USoundConcurrency;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnAnyShowSubtitleTriggerBox, const AShowSubtitleTriggerBox& /*Box*/);

class PRODUCTION_API AShowSubtitleTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(AShowSubtitleTriggerBox, ATriggerBox)
public:
    AShowSubtitleTriggerBox();

    static FOnAnyShowSubtitleTriggerBox& OnAnyShown();

    bool bShouldDisableAfterTriggered = false;
    bool bShouldSaveIfTriggered = false;
    FName UniqueID;
    ESubtitleWeightResolve SubtitleWeightResolve = ESubtitleWeightResolve::None;
    FText SubtitleName;
    FText SubtitleText;
    ESubtitlePriority SubtitlePriority = ESubtitlePriority::Ambient;
    int32 SubtitleWeight = 0;
    float SubtitleDuration = 5.0f;
    USoundBase* Sound = nullptr;
    float VolumeMultiplier = 1.0f;
    float PitchMultiplier = 1.0f;
    float StartTime = 0.0f;
    USoundAttenuation* AttenuationSettings = nullptr;
    USoundConcurrency* ConcurrencySettings = nullptr;

    // The line the box showed last (invalid before, or when it queued nothing).
    const SubtitleHandle& GetShownHandle() const { return ShownHandle; }

    void OnConstruction(const FTransform& Transform) override;
    void NotifyActorBeginOverlap(AActor* OtherActor) override;

private:
    SubtitleHandle ShownHandle;
};
