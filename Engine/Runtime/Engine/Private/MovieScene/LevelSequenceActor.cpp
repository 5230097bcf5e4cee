/*
 * Drives a level sequence from an actor's life cycle. The settings and asset go to SequencePlayer
 * in InitializePlayer, BeginPlay starts it if autoplay is set, Tick feeds it time and EndPlay
 * stops it. The actor also owns the list of binding overrides, which says which actors stand for
 * each binding name. A change made through the binding methods is announced with
 * NotifyBindingsChanged, and a running player then reads the list back through GetBindingActors.
 */
#include "MovieScene/LevelSequenceActor.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDefaultLevelSequenceInstanceData, "/Script/LevelSequence")
{
    REFLECT_PROPERTY(Class, TransformOriginActor, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TransformOrigin, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(ALevelSequenceActor, "/Script/LevelSequence")
{
    REFLECT_PROPERTY(Class, DefaultInstanceData, CPF_Edit | CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, bOverrideInstanceData, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PlaybackSettings, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, LevelSequenceAsset, CPF_Edit | CPF_BlueprintVisible);
    // Transient, so the player is not saved; the constructor makes it.
    REFLECT_PROPERTY(Class, SequencePlayer, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, AdditionalEventReceivers, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetSequencePlayer, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetSequence, {"InSequence"}, FUNC_BlueprintCallable);
    // The strings name the parameters in the order the function declares them.
    REFLECT_FUNCTION(Class, SetBinding, {"Binding", "Actors", "bAllowBindingsFromAsset"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, AddBinding, {"Binding", "Actor", "bAllowBindingsFromAsset"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, RemoveBinding, {"Binding", "Actor"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ResetBinding, {"Binding"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ResetBindings, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetBindingByTag, {"BindingTag", "Actors", "bAllowBindingsFromAsset"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, AddBindingByTag, {"BindingTag", "Actor", "bAllowBindingsFromAsset"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, RemoveBindingByTag, {"BindingTag", "Actor"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, FindNamedBinding, {"Tag"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

ALevelSequenceActor::ALevelSequenceActor()
{
    PrimaryActorTick.bCanEverTick = true;
    // The sequence is advanced before the frame's physics step, so physics sees what it set.
    PrimaryActorTick.TickGroup = TG_PrePhysics;
    SequencePlayer = CreateDefaultSubobject<ULevelSequencePlayer>(TEXT("AnimationPlayer"));
    DefaultInstanceData = CreateDefaultSubobject<UDefaultLevelSequenceInstanceData>(TEXT("InstanceData"));
}

// Takes effect at once: Initialize stops a playing in progress before it takes the new asset, and
// the new one does not start until Play is called.
void ALevelSequenceActor::SetSequence(ULevelSequence* InSequence)
{
    LevelSequenceAsset = InSequence;
    InitializePlayer();
}

void ALevelSequenceActor::InitializePlayer()
{
    // Without this flag the actor gets no tick while the game is paused, and the sequence stands
    // still.
    PrimaryActorTick.bTickEvenWhenPaused = PlaybackSettings.TickInterval.bTickWhenPaused;
    if (SequencePlayer)
    {
        SequencePlayer->Initialize(LevelSequenceAsset, PlaybackSettings);
    }
}

void ALevelSequenceActor::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    // Comes before BeginPlay, whose autoplay needs a player that already has its sequence.
    InitializePlayer();
}

void ALevelSequenceActor::BeginPlay()
{
    Super::BeginPlay();
    if (PlaybackSettings.bAutoPlay && SequencePlayer)
    {
        SequencePlayer->Play();
    }
}

void ALevelSequenceActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Stopped before the base class ends play, so that the teardown can still hand back the camera
    // and end sounds and montages.
    if (SequencePlayer)
    {
        SequencePlayer->Stop();
    }
    Super::EndPlay(EndPlayReason);
}

void ALevelSequenceActor::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (SequencePlayer)
    {
        SequencePlayer->Update(DeltaSeconds);
    }
}

// ---- Bindings -----------------------------------------------------------------------------------

ALevelSequenceActor::FBindingOverride* ALevelSequenceActor::FindOverride(FName BindingName)
{
    // A returned pointer is good only until BindingOverrides is changed.
    for (FBindingOverride& Override : BindingOverrides)
    {
        if (Override.BindingName == BindingName)
        {
            return &Override;
        }
    }
    return nullptr;
}

const ALevelSequenceActor::FBindingOverride* ALevelSequenceActor::FindOverride(FName BindingName) const
{
    // The cast lets both versions share one search; the search changes nothing.
    return const_cast<ALevelSequenceActor*>(this)->FindOverride(BindingName);
}

ALevelSequenceActor::FBindingOverride& ALevelSequenceActor::FindOrAddOverride(FName BindingName)
{
    if (FBindingOverride* Found = FindOverride(BindingName))
    {
        return *Found;
    }
    FBindingOverride& Added = BindingOverrides.AddDefaulted_GetRef();
    Added.BindingName = BindingName;
    return Added;
}

void ALevelSequenceActor::BindingsChanged()
{
    if (SequencePlayer)
    {
        SequencePlayer->NotifyBindingsChanged();
    }
}

void ALevelSequenceActor::SetBinding(FMovieSceneObjectBindingID Binding, const TArray<AActor*>& Actors,
                                     bool bAllowBindingsFromAsset)
{
    (void)bAllowBindingsFromAsset;
    if (!Binding.IsValid())
    {
        return;
    }
    // The new list replaces the old one. Null or dying actors are dropped and repeats are kept
    // once, so a list with one actor twice and a null stores a single entry.
    FBindingOverride& Override = FindOrAddOverride(Binding.BindingName);
    Override.Actors.Reset();
    for (AActor* Actor : Actors)
    {
        if (IsValid(Actor))
        {
            Override.Actors.AddUnique(Actor);
        }
    }
    BindingsChanged();
}

void ALevelSequenceActor::AddBinding(FMovieSceneObjectBindingID Binding, AActor* Actor,
                                     bool bAllowBindingsFromAsset)
{
    (void)bAllowBindingsFromAsset;
    if (!Binding.IsValid() || !IsValid(Actor))
    {
        return;
    }
    // Adding an actor that is already bound leaves the list as it is, though the player is still
    // told.
    FindOrAddOverride(Binding.BindingName).Actors.AddUnique(Actor);
    BindingsChanged();
}

void ALevelSequenceActor::RemoveBinding(FMovieSceneObjectBindingID Binding, AActor* Actor)
{
    // The entry stays in the list even when its last actor goes.
    if (FBindingOverride* Override = FindOverride(Binding.BindingName))
    {
        Override->Actors.Remove(Actor);
        BindingsChanged();
    }
}

void ALevelSequenceActor::ResetBinding(FMovieSceneObjectBindingID Binding)
{
    // Walking down keeps the remaining indexes right when RemoveAt shifts the later entries.
    for (int32 Index = BindingOverrides.Num() - 1; Index >= 0; --Index)
    {
        if (BindingOverrides[Index].BindingName == Binding.BindingName)
        {
            BindingOverrides.RemoveAt(Index);
            BindingsChanged();
        }
    }
}

void ALevelSequenceActor::ResetBindings()
{
    BindingOverrides.Reset();
    BindingsChanged();
}

void ALevelSequenceActor::SetBindingByTag(FName BindingTag, const TArray<AActor*>& Actors,
                                          bool bAllowBindingsFromAsset)
{
    // A tag can cover several bindings, and each gets the same actors and its own notification. An
    // empty result changes nothing.
    for (const FMovieSceneObjectBindingID& Binding : FindNamedBindings(BindingTag))
    {
        SetBinding(Binding, Actors, bAllowBindingsFromAsset);
    }
}

void ALevelSequenceActor::AddBindingByTag(FName BindingTag, AActor* Actor, bool bAllowBindingsFromAsset)
{
    for (const FMovieSceneObjectBindingID& Binding : FindNamedBindings(BindingTag))
    {
        AddBinding(Binding, Actor, bAllowBindingsFromAsset);
    }
}

void ALevelSequenceActor::RemoveBindingByTag(FName BindingTag, AActor* Actor)
{
    for (const FMovieSceneObjectBindingID& Binding : FindNamedBindings(BindingTag))
    {
        RemoveBinding(Binding, Actor);
    }
}

FMovieSceneObjectBindingID ALevelSequenceActor::FindNamedBinding(FName Tag) const
{
    const TArray<FMovieSceneObjectBindingID> Found = FindNamedBindings(Tag);
    // The first match stands for the tag; without one, a default-constructed ID comes back.
    return Found.IsEmpty() ? FMovieSceneObjectBindingID() : Found[0];
}

TArray<FMovieSceneObjectBindingID> ALevelSequenceActor::FindNamedBindings(FName Tag) const
{
    // Without an asset or a movie scene a tag matches nothing.
    const UMovieScene* MovieScene = LevelSequenceAsset ? LevelSequenceAsset->GetMovieScene() : nullptr;
    return MovieScene ? MovieScene->FindBindingsByTag(Tag) : TArray<FMovieSceneObjectBindingID>();
}

TArray<AActor*> ALevelSequenceActor::GetBindingActors(FName BindingName) const
{
    TArray<AActor*> Actors;
    if (const FBindingOverride* Override = FindOverride(BindingName))
    {
        // The entries are weak, so actors destroyed since they were bound are left out here.
        for (const TWeakObjectPtr<AActor>& Actor : Override->Actors)
        {
            if (AActor* Valid = Actor.Get())
            {
                Actors.Add(Valid);
            }
        }
    }
    return Actors;
}
