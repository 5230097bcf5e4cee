/*
 * Loads the configured UI sounds when the subsystem starts and plays them by kind. Both ways of
 * playing first record and broadcast the request and then ask FindPlayableSound, which applies the
 * repeat cooldown. Listeners therefore also hear of requests that stay silent. The cooldown is
 * kept per kind and shared by both ways.
 */
#include "Feature/MenuBase/UISoundSubsystem.h"

#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/MenuBase/UISoundEvents.h"
#include "HAL/PlatformTime.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogUISound, Log, All);

IMPLEMENT_CLASS(UUISoundSubsystem, "/Script/Production")
{
    REFLECT_PROPERTY(Class, LoadedSounds, CPF_Transient);
    REFLECT_STATIC_FUNCTION(Class, PlayUISound, {"WorldContextObject", "Sound"}, FUNC_BlueprintCallable);
}

// Goes from the object through its world to the game instance; a missing link gives null, so
// callers must check.
UUISoundSubsystem* UUISoundSubsystem::Get(const UObject* WorldContextObject)
{
    const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    const UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
    return GameInstance ? GameInstance->GetSubsystem<UUISoundSubsystem>() : nullptr;
}

void UUISoundSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    const UUISoundSettings* Settings = GetDefault<UUISoundSettings>();
    if (!Settings)
    {
        return;
    }
    for (const auto& [Kind, SoftSound] : Settings->Sounds)
    {
        // Get finds an asset that is already in memory. Otherwise the load blocks, which is done
        // here so that the first use of a sound does not have to wait for it.
        UObject* Loaded = SoftSound.Get();
        if (!Loaded && !SoftSound.IsNull())
        {
            Loaded = SoftSound.LoadSynchronous();
        }
        // The cast fails both for an asset that did not load and for one that is no sound. An
        // entry left empty on purpose is skipped without a warning.
        if (USoundBase* Sound = Cast<USoundBase>(Loaded))
        {
            // LoadedSounds is a reflected property, so the garbage collector sees these references
            // and keeps the sounds.
            LoadedSounds.Add(Kind, Sound);
        }
        else if (!SoftSound.IsNull())
        {
            UE_LOG(LogUISound, Warning,
                   TEXT("UI sound %s: %s is not a sound that loads; the kind stays silent"),
                   *UEnum::GetValueAsString(Kind), *SoftSound.ToString());
        }
    }
}

void UUISoundSubsystem::PlayUISound(const UObject* WorldContextObject, EUISound Sound)
{
    UUISoundSubsystem* Subsystem = Get(WorldContextObject);
    if (!Subsystem)
    {
        return;
    }
    // Comes before the lookup, so a kind without a sound or still in its cooldown is reported too.
    Subsystem->RecordRequest(Sound);
    if (USoundBase* Playable = Subsystem->FindPlayableSound(Sound))
    {
        UGameplayStatics::PlaySound2D(Subsystem->GetGameInstance(), Playable, 1.0f, 1.0f, 0.0f, nullptr,
                                      nullptr,
                                      /*bIsUISound=*/true);
    }
}

UAudioComponent* UUISoundSubsystem::SpawnUISound(EUISound Sound)
{
    RecordRequest(Sound);
    USoundBase* Playable = FindPlayableSound(Sound);
    // A spawned UI sound (a hold tone, say) is not cut by a level change; it ends when played out.
    UAudioComponent* Component =
        Playable
            ? UGameplayStatics::SpawnSound2D(GetGameInstance(), Playable, 1.0f, 1.0f, 0.0f, nullptr,
                                             /*bPersistAcrossLevelTransition=*/true, /*bAutoDestroy=*/true)
            : nullptr;
    if (Component)
    {
        // Menus that hold (the revive question) pause the game; their sounds play on.
        Component->SetUISound(true);
    }
    return Component;
}

// More than a lookup: a non-null result also starts the kind's cooldown, so it should be called
// only when the sound is about to be played.
USoundBase* UUISoundSubsystem::FindPlayableSound(EUISound Sound)
{
    USoundBase* const* Loaded = Sound == EUISound::None ? nullptr : LoadedSounds.Find(Sound);
    if (!Loaded || !*Loaded)
    {
        return nullptr;
    }
    // Platform time runs on while the game is paused or slowed, so the cooldown also works in a
    // paused menu.
    const double Now = FPlatformTime::Seconds();
    double& LastPlayTime = LastPlayTimes.FindOrAdd(Sound, -1.0);
    const UUISoundSettings* Settings = GetDefault<UUISoundSettings>();
    const double Cooldown = Settings ? Settings->RepeatCooldown : 0.0;
    // The starting value of -1 means not played yet and lets the first request through. With a
    // cooldown of 0.1, a sound played at 10.00 is refused at 10.05 and plays again at 10.12. A
    // refusal leaves the stored time alone, so quick repeats do not prolong the silence.
    if (LastPlayTime >= 0.0 && Now - LastPlayTime < Cooldown)
    {
        return nullptr;
    }
    LastPlayTime = Now;
    return *Loaded;
}

// One event serves all subsystem instances; the broadcast passes the sender so that listeners can
// tell them apart.
FOnAnyUISoundRequested& FUISoundEvents::OnAnySoundRequested()
{
    static FOnAnyUISoundRequested Event;
    return Event;
}

void UUISoundSubsystem::RecordRequest(EUISound Sound)
{
    // None means no sound was wanted, so it is neither stored nor announced.
    if (Sound != EUISound::None)
    {
        PlayedSounds.Add(Sound);
        FUISoundEvents::OnAnySoundRequested().Broadcast(*this, Sound);
    }
}
