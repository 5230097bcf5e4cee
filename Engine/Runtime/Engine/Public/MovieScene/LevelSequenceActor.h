// ALevelSequenceActor: the actor that plays a level sequence in its world. It owns the player
// (SequencePlayer), advances it from its tick, holds the playback settings and the bindings a
// caller gives the sequence's object bindings, and the actors that receive the events of the
// sequence's own event tracks.
//
// Rules a caller must know:
// - Begin play plays the sequence when the settings ask for bAutoPlay; end play stops it.
// - Its tick runs in TG_PrePhysics, paused with the world unless the settings' TickInterval asks
//   to tick while paused.
// - Binding by tag binds every binding of the current sequence that carries the tag; a binding
//   without a caller's actors resolves to nothing (its tracks do nothing). Changing bindings
//   while the sequence plays takes effect at once.
// - Actors that go away drop out of the bindings and the receivers by themselves.
#pragma once

#include "GameFramework/Actor.h"
#include "MovieScene/LevelSequencePlayer.h"
#include "UObject/WeakObjectPtr.h"

// Where a sequence plays: relative to an actor's transform, or to a fixed transform. Kept for the
// game's code that hands the sequence its origin; the player here plays in world space.
class ENGINE_API UDefaultLevelSequenceInstanceData : public UObject
{
    DECLARE_CLASS(UDefaultLevelSequenceInstanceData, UObject)
public:
    TWeakObjectPtr<AActor> TransformOriginActor;
    FTransform TransformOrigin;
};

class ENGINE_API ALevelSequenceActor : public AActor
{
    DECLARE_CLASS(ALevelSequenceActor, AActor)
public:
    ALevelSequenceActor();

    FMovieSceneSequencePlaybackSettings PlaybackSettings;
    ULevelSequence* LevelSequenceAsset = nullptr;
    ULevelSequencePlayer* SequencePlayer = nullptr;
    // Receivers of the keys of the movie scene's own event tracks (besides the level script).
    TArray<AActor*> AdditionalEventReceivers;
    // The instance data the actor is made with, and whether it applies (kept only).
    UDefaultLevelSequenceInstanceData* DefaultInstanceData = nullptr;
    bool bOverrideInstanceData = false;

    ULevelSequencePlayer* GetSequencePlayer() const { return SequencePlayer; }
    ULevelSequence* GetSequence() const { return LevelSequenceAsset; }
    // Takes the sequence and hands it to the player with the playback settings.
    void SetSequence(ULevelSequence* InSequence);
    // Hands the current sequence and settings to the player (a playing in progress stops).
    void InitializePlayer();

    // ---- Bindings -------------------------------------------------------------------------------
    // The actors of a binding, replacing the ones given before. bAllowBindingsFromAsset is
    // accepted for the engine's signature; a binding has no actors of its own here.
    void SetBinding(FMovieSceneObjectBindingID Binding, const TArray<AActor*>& Actors,
                    bool bAllowBindingsFromAsset = false);
    void AddBinding(FMovieSceneObjectBindingID Binding, AActor* Actor, bool bAllowBindingsFromAsset = false);
    void RemoveBinding(FMovieSceneObjectBindingID Binding, AActor* Actor);
    void ResetBinding(FMovieSceneObjectBindingID Binding);
    void ResetBindings();
    void SetBindingByTag(FName BindingTag, const TArray<AActor*>& Actors,
                         bool bAllowBindingsFromAsset = false);
    void AddBindingByTag(FName BindingTag, AActor* Actor, bool bAllowBindingsFromAsset = false);
    void RemoveBindingByTag(FName BindingTag, AActor* Actor);
    // The first binding of the current sequence that carries the tag (invalid without one), and
    // all of them.
    FMovieSceneObjectBindingID FindNamedBinding(FName Tag) const;
    TArray<FMovieSceneObjectBindingID> FindNamedBindings(FName Tag) const;
    // The actors given for a binding, valid ones only, in the order given.
    TArray<AActor*> GetBindingActors(FName BindingName) const;

    void PostInitializeComponents() override;
    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void Tick(float DeltaSeconds) override;

private:
    struct FBindingOverride
    {
        FName BindingName;
        TArray<TWeakObjectPtr<AActor>> Actors;
    };
    FBindingOverride* FindOverride(FName BindingName);
    const FBindingOverride* FindOverride(FName BindingName) const;
    FBindingOverride& FindOrAddOverride(FName BindingName);
    void BindingsChanged();

    TArray<FBindingOverride> BindingOverrides;
};
