// UNotifySubtitle: an anim notify that speaks a line where a montage reaches it: with a sound, it
// plays the sound on the animated mesh (attached to a socket or at the mesh) and queues its line
// for as long as the sound asset lasts; without one, it queues a text-only line for
// SubtitleDuration seconds.
//
// Rules a caller must know: nothing happens when the mesh's owner reaches no subtitle subsystem; a
// sound that is not playable plays nothing and queues nothing; an empty text queues no line (the
// sound still plays).
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Feature/Narrative/Subtitle/SubtitleTypes.h"

class USoundAttenuation;
class USoundBase;
class USoundConcurrency;

class PRODUCTION_API UNotifySubtitle : public UAnimNotify
{
    DECLARE_CLASS(UNotifySubtitle, UAnimNotify)
public:
    USoundBase* Sound = nullptr;
    FText SubtitleName;
    FText SubtitleText;
    ESubtitlePriority SubtitlePriority = ESubtitlePriority::Ambient;
    int32 SubtitleWeight = 0;
    // Seconds; used only without a sound.
    float SubtitleDuration = 2.0f;
    float VolumeMultiplier = 1.0f;
    float PitchMultiplier = 1.0f;
    // Seconds into the sound.
    float StartTime = 0.0f;
    USoundAttenuation* AttenuationSettings = nullptr;
    USoundConcurrency* ConcurrencySettings = nullptr;
    // The sound follows the mesh, snapped to AttachName; otherwise it plays where the mesh was.
    bool bAttach = false;
    FName AttachName;
    bool bStopWhenAttachedToDestroyed = true;

    // "Subtitle with Sound: <sound>", or "Subtitle" without a sound.
    FString GetNotifyName() const override;
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;

private:
    UAudioComponent* SpawnSound(USkeletalMeshComponent& MeshComp) const;
};
