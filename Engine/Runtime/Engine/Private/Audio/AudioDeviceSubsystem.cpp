/*
 * Works out the volume and pitch of sound classes under the active sound mixes, and tracks the
 * components that play. GetClassVolume and GetClassPitch start from the class's own values and
 * pass them through ApplyMixes, which multiplies in the base mix and the pushed ones. Playing and
 * Persistent hold weak pointers, so entries can go dead and are pruned on the way. Sounds kept
 * across level transitions leave a world when its teardown begins and join the next one after it
 * loads, through two delegates bound in Initialize and removed in Deinitialize.
 */
#include "Audio/AudioDeviceSubsystem.h"

#include "Audio/SoundClass.h"
#include "Audio/SoundMix.h"
#include "Components/AudioComponent.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAudioDeviceSubsystem, "/Script/Engine") {}

namespace
{
// The class or one of its parents is Target (a parent only counts with bApplyToChildren).
bool AdjusterApplies(const FSoundClassAdjuster& Adjuster, const USoundClass* SoundClass)
{
    // Climbs from the sound's class and stops at the first match, so depth decides nothing beyond
    // whether the match is the class itself.
    for (const USoundClass* Class = SoundClass; Class; Class = Class->ParentClass)
    {
        if (Class == Adjuster.SoundClassObject)
        {
            return Class == SoundClass || Adjuster.bApplyToChildren;
        }
    }
    return false;
}
} // namespace

// Falls back to the engine's game instance when the context is null or its world has none. Returns
// null if neither gives one, so callers must check.
UAudioDeviceSubsystem* UAudioDeviceSubsystem::Get(const UObject* WorldContextObject)
{
    UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
    if (!GameInstance && GEngine)
    {
        GameInstance = GEngine->GetGameInstance();
    }
    return GameInstance ? GameInstance->GetSubsystem<UAudioDeviceSubsystem>() : nullptr;
}

void UAudioDeviceSubsystem::PushSoundMixModifier(USoundMix* Mix)
{
    if (Mix)
    {
        // Duplicates are kept on purpose of counting: a mix pushed twice stays active until popped
        // twice, though ApplyMixes applies it once.
        MixStack.Add(Mix);
    }
}

void UAudioDeviceSubsystem::PopSoundMixModifier(USoundMix* Mix)
{
    // Searches from the top and removes one entry, undoing the latest push of this mix and leaving
    // earlier ones.
    for (int32 Index = MixStack.Num() - 1; Index >= 0; --Index)
    {
        if (MixStack[Index].Get() == Mix)
        {
            MixStack.RemoveAt(Index);
            return;
        }
    }
}

void UAudioDeviceSubsystem::SetBaseSoundMix(USoundMix* Mix)
{
    BaseMix = Mix;
}

// The base mix is separate and stays active.
void UAudioDeviceSubsystem::ClearSoundMixModifiers()
{
    MixStack.Reset();
}

// Writes into the mix object itself, so the override affects all users of that mix and lasts until
// it is changed or cleared. An existing entry for the class is updated in place, which keeps
// repeated calls from stacking their factors.
void UAudioDeviceSubsystem::SetSoundMixClassOverride(USoundMix* Mix, USoundClass* SoundClass, float Volume,
                                                     float Pitch, bool bApplyToChildren)
{
    if (!Mix || !SoundClass)
    {
        return;
    }
    for (FSoundClassAdjuster& Adjuster : Mix->SoundClassEffects)
    {
        if (Adjuster.SoundClassObject == SoundClass)
        {
            Adjuster.VolumeAdjuster = Volume;
            Adjuster.PitchAdjuster = Pitch;
            Adjuster.bApplyToChildren = bApplyToChildren;
            return;
        }
    }
    FSoundClassAdjuster Adjuster;
    Adjuster.SoundClassObject = SoundClass;
    Adjuster.VolumeAdjuster = Volume;
    Adjuster.PitchAdjuster = Pitch;
    Adjuster.bApplyToChildren = bApplyToChildren;
    Mix->SoundClassEffects.Add(Adjuster);
}

void UAudioDeviceSubsystem::ClearSoundMixClassOverride(USoundMix* Mix, USoundClass* SoundClass)
{
    if (!Mix)
    {
        return;
    }
    // Runs backwards so that RemoveAt does not shift unvisited entries past the index. All entries
    // for the class go, including any set up in the mix beforehand.
    for (int32 Index = Mix->SoundClassEffects.Num() - 1; Index >= 0; --Index)
    {
        if (Mix->SoundClassEffects[Index].SoundClassObject == SoundClass)
        {
            Mix->SoundClassEffects.RemoveAt(Index);
        }
    }
}

bool UAudioDeviceSubsystem::IsMixActive(const USoundMix* Mix) const
{
    if (Mix && BaseMix.Get() == Mix)
    {
        return true;
    }
    for (const TWeakObjectPtr<USoundMix>& Entry : MixStack)
    {
        // The null test on Mix matters: a dead weak entry also yields null and would otherwise
        // match.
        if (Mix && Entry.Get() == Mix)
        {
            return true;
        }
    }
    return false;
}

// Scales the values passed in, so the caller must set them first. Adjusters multiply, which makes
// the order of mixes irrelevant beyond rounding.
void UAudioDeviceSubsystem::ApplyMixes(const USoundClass* SoundClass, float& Volume, float& Pitch) const
{
    TArray<const USoundMix*> Active;
    if (const USoundMix* Base = BaseMix.Get())
    {
        Active.Add(Base);
    }
    for (const TWeakObjectPtr<USoundMix>& Entry : MixStack)
    {
        if (const USoundMix* Mix = Entry.Get())
        {
            // AddUnique makes a mix count once even if it is pushed twice or is also the base.
            // Volume 0.8 with a 0.5 adjuster gives 0.4, not 0.2.
            Active.AddUnique(Mix);
        }
    }
    for (const USoundMix* Mix : Active)
    {
        for (const FSoundClassAdjuster& Adjuster : Mix->SoundClassEffects)
        {
            if (AdjusterApplies(Adjuster, SoundClass))
            {
                Volume *= Adjuster.VolumeAdjuster;
                Pitch *= Adjuster.PitchAdjuster;
            }
        }
    }
}

// Starts from the volume already scaled by the parent classes; a null class gives 1. The pitch is
// a throwaway that ApplyMixes needs.
float UAudioDeviceSubsystem::GetClassVolume(const USoundClass* SoundClass) const
{
    float Volume = SoundClass ? SoundClass->GetEffectiveVolume() : 1.0f;
    float Pitch = 1.0f;
    ApplyMixes(SoundClass, Volume, Pitch);
    return Volume;
}

float UAudioDeviceSubsystem::GetClassPitch(const USoundClass* SoundClass) const
{
    float Volume = 1.0f;
    // Pitch comes from the class alone; unlike volume, it does not gather the parents' values.
    float Pitch = SoundClass ? SoundClass->Properties.Pitch : 1.0f;
    ApplyMixes(SoundClass, Volume, Pitch);
    return Pitch;
}

void UAudioDeviceSubsystem::RegisterPlaying(UAudioComponent* Component)
{
    // Removing first prevents a double entry and moves a restarted component to the end of the
    // list. A null component just prunes dead entries.
    UnregisterPlaying(Component);
    if (Component)
    {
        Playing.Add(Component);
    }
}

void UAudioDeviceSubsystem::UnregisterPlaying(UAudioComponent* Component)
{
    for (int32 Index = Playing.Num() - 1; Index >= 0; --Index)
    {
        UAudioComponent* Entry = Playing[Index].Get();
        // Dead entries are dropped in the same pass, so the list does not grow with destroyed
        // components.
        if (!Entry || Entry == Component)
        {
            Playing.RemoveAt(Index);
        }
    }
}

TArray<UAudioComponent*> UAudioDeviceSubsystem::GetPlayingComponents() const
{
    TArray<UAudioComponent*> Components;
    for (const TWeakObjectPtr<UAudioComponent>& Entry : Playing)
    {
        if (UAudioComponent* Component = Entry.Get())
        {
            Components.Add(Component);
        }
    }
    return Components;
}

void UAudioDeviceSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    // The handles are kept because Deinitialize needs them to unbind.
    TearDownHandle =
        FWorldDelegates::OnWorldBeginTearDown.AddUObject(this, &UAudioDeviceSubsystem::HandleWorldBeginTearDown);
    PostLoadMapHandle =
        FWorldDelegates::PostLoadMapWithWorld.AddUObject(this, &UAudioDeviceSubsystem::HandlePostLoadMap);
}

// A persisting sound leaves its world before the world's actors end play, so that the world's
// teardown never meets it.
void UAudioDeviceSubsystem::HandleWorldBeginTearDown(UWorld* World)
{
    for (const TWeakObjectPtr<UAudioComponent>& Entry : Persistent)
    {
        UAudioComponent* Component = Entry.Get();
        // Components in other worlds, or already out of one, are left alone. They stay in
        // Persistent so that HandlePostLoadMap can find them.
        if (Component && Component->IsRegistered() && Component->GetWorld() == World)
        {
            Component->LeaveWorldKeepingPlayback();
        }
    }
}

// The next map's world of this game instance, once it has begun play, takes the persisting sounds.
void UAudioDeviceSubsystem::HandlePostLoadMap(UWorld* World)
{
    // The delegate is global and also reports worlds of other game instances, whose maps must not
    // take these sounds.
    if (!World || World->GetGameInstance() != GetGameInstance())
    {
        return;
    }
    // Must come before the loop, which dereferences each entry without a null check.
    Persistent.RemoveAll([](const TWeakObjectPtr<UAudioComponent>& Entry) { return !Entry.IsValid(); });
    for (const TWeakObjectPtr<UAudioComponent>& Entry : Persistent)
    {
        Entry->JoinWorld(World);
    }
}

void UAudioDeviceSubsystem::Deinitialize()
{
    // Unbound first, so that neither handler runs on this subsystem once its sounds are released.
    FWorldDelegates::OnWorldBeginTearDown.Remove(TearDownHandle);
    FWorldDelegates::PostLoadMapWithWorld.Remove(PostLoadMapHandle);
    for (const TWeakObjectPtr<UAudioComponent>& Entry : Persistent)
    {
        if (UAudioComponent* Component = Entry.Get(); Component && Component->IsRegistered())
        {
            Component->UnregisterComponent();
        }
    }
    Persistent.Empty();
    Super::Deinitialize();
}

void UAudioDeviceSubsystem::KeepAcrossLevelTransitions(UAudioComponent* Component)
{
    if (Component)
    {
        // Sounds that ended since are let go here too, so that a session of many short persisting
        // sounds (menu clicks) and no map change keeps only the live ones.
        Persistent.RemoveAll([](const TWeakObjectPtr<UAudioComponent>& Entry) { return !Entry.IsValid(); });
        // Unique, so a component asked for twice joins the next world once.
        Persistent.AddUnique(Component);
    }
}
