// UAudioDeviceSubsystem: the game instance's audio device: the sound mixes pushed (each may be
// pushed several times and pops once per push), the base mix, per-mix class overrides, and the
// audio components playing now (for concurrency). A sound's effective volume is its class's
// volume (through its parents) times every active mix's adjuster for that class.
// Sounds spawned to persist across level transitions are kept here: each leaves its world as that
// world begins its teardown and joins the next map's world once it has begun play.
#pragma once

#include "Delegates/DelegateHandle.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "UObject/WeakObjectPtr.h"

class UAudioComponent;
class USoundClass;
class USoundMix;
class UWorld;

class ENGINE_API UAudioDeviceSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UAudioDeviceSubsystem, UGameInstanceSubsystem)
public:
    static UAudioDeviceSubsystem* Get(const UObject* WorldContextObject);

    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;

    void PushSoundMixModifier(USoundMix* Mix);
    void PopSoundMixModifier(USoundMix* Mix);
    void ClearSoundMixModifiers();
    void SetBaseSoundMix(USoundMix* Mix);
    void SetSoundMixClassOverride(USoundMix* Mix, USoundClass* SoundClass, float Volume, float Pitch,
                                  bool bApplyToChildren);
    void ClearSoundMixClassOverride(USoundMix* Mix, USoundClass* SoundClass);
    bool IsMixActive(const USoundMix* Mix) const;
    // The class's volume and pitch with every active mix applied.
    float GetClassVolume(const USoundClass* SoundClass) const;
    float GetClassPitch(const USoundClass* SoundClass) const;

    void RegisterPlaying(UAudioComponent* Component);
    void UnregisterPlaying(UAudioComponent* Component);
    // Playing components, oldest first.
    TArray<UAudioComponent*> GetPlayingComponents() const;

    // Carries Component (ownerless, registered with its world) through every later map change.
    void KeepAcrossLevelTransitions(UAudioComponent* Component);

private:
    void ApplyMixes(const USoundClass* SoundClass, float& Volume, float& Pitch) const;
    void HandleWorldBeginTearDown(UWorld* World);
    void HandlePostLoadMap(UWorld* World);

    TArray<TWeakObjectPtr<USoundMix>> MixStack;
    TWeakObjectPtr<USoundMix> BaseMix;
    TArray<TWeakObjectPtr<UAudioComponent>> Playing;
    TArray<TWeakObjectPtr<UAudioComponent>> Persistent;
    FDelegateHandle TearDownHandle;
    FDelegateHandle PostLoadMapHandle;
};
