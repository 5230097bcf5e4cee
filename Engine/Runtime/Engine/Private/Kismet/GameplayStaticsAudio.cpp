/*
 * Plays sounds by building audio components, and passes sound mix changes on to the audio device
 * subsystem. The play functions share one path: find an owner, build a component, set whatever
 * must hold from the first moment of sound, then call Play. Sounds without an actor of their own
 * belong to the world settings actor, attached sounds to the actor they follow, and persistent
 * ones to the game instance. A missing world, owner or playable sound shows up as a null
 * component, which ends the path quietly. The mix functions keep no state here and do nothing when
 * no device is found.
 */
#include "Audio/AudioDeviceSubsystem.h"
#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Engine/AttachLocation.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// An audio component inside Outer, set up to play Sound (not yet registered); none for a sound
// with nothing to play.
UAudioComponent* NewAudioComponent(UObject* Outer, USoundBase* Sound, float VolumeMultiplier,
                                   float PitchMultiplier, USoundConcurrency* ConcurrencySettings,
                                   bool bAutoDestroy)
{
    // This one check covers bad input for the callers, which pass on an owner or sound without
    // testing it. Sound is tested before IsPlayable is called on it, so a null sound is never
    // dereferenced.
    if (!Outer || !Sound || !Sound->IsPlayable())
    {
        return nullptr;
    }
    UAudioComponent* Component = NewObject<UAudioComponent>(Outer);
    if (!Component)
    {
        return nullptr;
    }
    // Everything is set here while the component is still unregistered and silent, so registration
    // and Play both see the final values.
    Component->SetSound(Sound);
    Component->VolumeMultiplier = VolumeMultiplier;
    Component->PitchMultiplier = PitchMultiplier;
    Component->ConcurrencySettings = ConcurrencySettings;
    Component->bAutoDestroy = bAutoDestroy;
    return Component;
}

// A registered audio component owned by Owner, set up to play Sound.
UAudioComponent* MakeAudioComponent(AActor* Owner, USoundBase* Sound, float VolumeMultiplier,
                                    float PitchMultiplier, USoundConcurrency* ConcurrencySettings,
                                    bool bAutoDestroy)
{
    UAudioComponent* Component =
        NewAudioComponent(Owner, Sound, VolumeMultiplier, PitchMultiplier, ConcurrencySettings, bAutoDestroy);
    if (Component)
    {
        // Registration comes after NewAudioComponent has filled in the settings, and before the
        // component is returned, so callers can place it, attach it or call Play straight away.
        Component->RegisterComponent();
    }
    return Component;
}

// A component that outlives its world's actors: it belongs to the game instance and its audio
// device carries it from map to map. Null when the world has no game instance or audio device.
UAudioComponent* MakePersistentAudioComponent(const UObject* WorldContextObject, USoundBase* Sound,
                                              float VolumeMultiplier, float PitchMultiplier,
                                              USoundConcurrency* ConcurrencySettings, bool bAutoDestroy)
{
    // Each lookup yields null if the one before it did, so the single test of Device below also
    // covers a null context, a missing world and a missing game instance. Past that test, World
    // and GameInstance are both known to be valid.
    UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
    UAudioDeviceSubsystem* Device = GameInstance ? GameInstance->GetSubsystem<UAudioDeviceSubsystem>() : nullptr;
    if (!Device)
    {
        return nullptr;
    }
    // The game instance is the outer here, not an actor, so the component is not tied to the
    // lifetime of anything placed in the current map.
    UAudioComponent* Component = NewAudioComponent(GameInstance, Sound, VolumeMultiplier, PitchMultiplier,
                                                   ConcurrencySettings, bAutoDestroy);
    if (Component)
    {
        // The component is given its world explicitly, where MakeAudioComponent would call
        // RegisterComponent for one owned by an actor. It joins the world first and is then handed
        // to the device, which keeps it through later level changes. Both steps are needed: the
        // first for the current world, the second for the next ones.
        Component->JoinWorld(World);
        Device->KeepAcrossLevelTransitions(Component);
    }
    return Component;
}

// The actor that owns sounds played without an actor of their own. The result is null when the
// context gives no world or the world has no settings actor; callers pass it on unchecked because
// NewAudioComponent turns a null outer into a null component.
AActor* WorldSoundOwner(const UObject* WorldContextObject)
{
    UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    return World ? World->GetWorldSettings(false, false) : nullptr;
}
} // namespace

// Starts a sound with no position in the world and returns its component so the caller can control
// it later. The result is null when nothing could be played, so it must be tested before use.
UAudioComponent* UGameplayStatics::SpawnSound2D(const UObject* WorldContextObject, USoundBase* Sound,
                                                float VolumeMultiplier, float PitchMultiplier,
                                                float StartTime, USoundConcurrency* ConcurrencySettings,
                                                bool bPersistAcrossLevelTransition, bool bAutoDestroy)
{
    UAudioComponent* Component =
        bPersistAcrossLevelTransition
            ? MakePersistentAudioComponent(WorldContextObject, Sound, VolumeMultiplier, PitchMultiplier,
                                           ConcurrencySettings, bAutoDestroy)
            : nullptr;
    // This is reached both when persistence was not asked for and when it could not be had. For
    // example, with bPersistAcrossLevelTransition true in a world without a game instance, the
    // sound still plays but is owned by the world settings actor. An unplayable sound fails here a
    // second time and stays null.
    if (!Component)
    {
        Component = MakeAudioComponent(WorldSoundOwner(WorldContextObject), Sound, VolumeMultiplier,
                                       PitchMultiplier, ConcurrencySettings, bAutoDestroy);
    }
    if (Component)
    {
        // Spatialization is switched off before Play so the sound is not positioned in 3D from its
        // very start.
        Component->bAllowSpatialization = false;
        Component->Play(StartTime);
    }
    return Component;
}

// The variant of SpawnSound2D that returns nothing. The caller gets no component to stop or
// destroy, so auto destroy is always passed as true, and the component always belongs to the
// current world.
void UGameplayStatics::PlaySound2D(const UObject* WorldContextObject, USoundBase* Sound,
                                   float VolumeMultiplier, float PitchMultiplier, float StartTime,
                                   USoundConcurrency* ConcurrencySettings, const AActor* OwningActor,
                                   bool bIsUISound)
{
    (void)OwningActor;
    UAudioComponent* Component =
        MakeAudioComponent(WorldSoundOwner(WorldContextObject), Sound, VolumeMultiplier, PitchMultiplier,
                           ConcurrencySettings, true);
    if (Component)
    {
        Component->bAllowSpatialization = false;
        // The UI flag is set before Play, like the spatialization flag, so that it already applies
        // when the sound starts.
        Component->SetUISound(bIsUISound);
        Component->Play(StartTime);
    }
}

UAudioComponent*
UGameplayStatics::SpawnSoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
                                       FRotator Rotation, float VolumeMultiplier, float PitchMultiplier,
                                       float StartTime, USoundAttenuation* AttenuationSettings,
                                       USoundConcurrency* ConcurrencySettings, bool bAutoDestroy)
{
    (void)AttenuationSettings;
    UAudioComponent* Component =
        MakeAudioComponent(WorldSoundOwner(WorldContextObject), Sound, VolumeMultiplier, PitchMultiplier,
                           ConcurrencySettings, bAutoDestroy);
    if (Component)
    {
        // The component is owned by the world settings actor but takes its place from the
        // arguments, in world space. It is moved before Play so that the sound does not start at
        // the component's default position.
        Component->SetWorldLocationAndRotation(Location, Rotation);
        Component->Play(StartTime);
    }
    return Component;
}

void UGameplayStatics::PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound,
                                           FVector Location, FRotator Rotation, float VolumeMultiplier,
                                           float PitchMultiplier, float StartTime,
                                           USoundAttenuation* AttenuationSettings,
                                           USoundConcurrency* ConcurrencySettings)
{
    // The returned component is dropped, so the last argument asks for auto destroy; no caller
    // could clean it up afterwards.
    SpawnSoundAtLocation(WorldContextObject, Sound, Location, Rotation, VolumeMultiplier, PitchMultiplier,
                         StartTime, AttenuationSettings, ConcurrencySettings, true);
}

UAudioComponent* UGameplayStatics::SpawnSoundAttached(
    USoundBase* Sound, USceneComponent* AttachToComponent, FName AttachPointName, FVector Location,
    FRotator Rotation, uint8 LocationType, bool bStopWhenAttachedToDestroyed, float VolumeMultiplier,
    float PitchMultiplier, float StartTime, USoundAttenuation* AttenuationSettings,
    USoundConcurrency* ConcurrencySettings, bool bAutoDestroy)
{
    (void)AttenuationSettings;
    (void)bStopWhenAttachedToDestroyed;
    // The new component belongs to the same actor as the one it follows. A null AttachToComponent,
    // or one without an owning actor, gives a null Owner, and the function then returns null
    // without attaching anything.
    AActor* Owner = AttachToComponent ? AttachToComponent->GetOwner() : nullptr;
    UAudioComponent* Component = MakeAudioComponent(Owner, Sound, VolumeMultiplier, PitchMultiplier,
                                                    ConcurrencySettings, bAutoDestroy);
    if (!Component)
    {
        return nullptr;
    }
    // AttachToComponent is known to be valid here, since a null one would have left Component
    // null. Attaching comes before Play so the sound starts at its final place. LocationType must
    // hold an EAttachLocation value, because the cast does not check it.
    AttachWithLocationType(Component, AttachToComponent, AttachPointName, Location, Rotation,
                           static_cast<EAttachLocation::Type>(LocationType));
    Component->Play(StartTime);
    return Component;
}

void UGameplayStatics::PushSoundMixModifier(const UObject* WorldContextObject, USoundMix* InSoundMixModifier)
{
    // Without a device for this context the call has no effect and nothing is reported to the
    // caller. The other mix functions below follow the same rule.
    if (UAudioDeviceSubsystem* Device = UAudioDeviceSubsystem::Get(WorldContextObject))
    {
        Device->PushSoundMixModifier(InSoundMixModifier);
    }
}

void UGameplayStatics::PopSoundMixModifier(const UObject* WorldContextObject, USoundMix* InSoundMixModifier)
{
    if (UAudioDeviceSubsystem* Device = UAudioDeviceSubsystem::Get(WorldContextObject))
    {
        // The entry to remove is named by the mix itself, so the caller has to pass the same mix
        // it pushed.
        Device->PopSoundMixModifier(InSoundMixModifier);
    }
}

void UGameplayStatics::ClearSoundMixModifiers(const UObject* WorldContextObject)
{
    if (UAudioDeviceSubsystem* Device = UAudioDeviceSubsystem::Get(WorldContextObject))
    {
        Device->ClearSoundMixModifiers();
    }
}

void UGameplayStatics::SetBaseSoundMix(const UObject* WorldContextObject, USoundMix* InSoundMix)
{
    if (UAudioDeviceSubsystem* Device = UAudioDeviceSubsystem::Get(WorldContextObject))
    {
        Device->SetBaseSoundMix(InSoundMix);
    }
}

void UGameplayStatics::SetSoundMixClassOverride(const UObject* WorldContextObject,
                                                USoundMix* InSoundMixModifier, USoundClass* InSoundClass,
                                                float Volume, float Pitch, float FadeInTime,
                                                bool bApplyToChildren)
{
    (void)FadeInTime;
    if (UAudioDeviceSubsystem* Device = UAudioDeviceSubsystem::Get(WorldContextObject))
    {
        Device->SetSoundMixClassOverride(InSoundMixModifier, InSoundClass, Volume, Pitch, bApplyToChildren);
    }
}

void UGameplayStatics::ClearSoundMixClassOverride(const UObject* WorldContextObject,
                                                  USoundMix* InSoundMixModifier, USoundClass* InSoundClass,
                                                  float FadeOutTime)
{
    (void)FadeOutTime;
    if (UAudioDeviceSubsystem* Device = UAudioDeviceSubsystem::Get(WorldContextObject))
    {
        // An override is identified by its mix and sound class together, so both must match the
        // pair given to SetSoundMixClassOverride.
        Device->ClearSoundMixClassOverride(InSoundMixModifier, InSoundClass);
    }
}
