// ULevelStreaming: a sub-level of a world that loads, shows, hides and unloads on request.
//
// Rules a caller must know:
// - SetShouldBeLoaded / SetShouldBeVisible only record the wish; the world's streaming update
//   (once per frame, at the start of the world's step) carries it out on a later frame, one step
//   per update: start loading, finish loading (the level's actors are spawned; OnLevelLoaded),
//   then show (the actors join play; OnLevelShown). Hiding ends play of the actors
//   (OnLevelHidden); unloading drops them (OnLevelUnloaded). A level that should be visible is
//   loaded first. With bShouldBlockOnLoad the load finishes within the update that starts it.
// - A level whose package names no map fails to load: GetLevelStreamingState answers
//   FailedToLoad and no event is sent.
// - ULevelStreamingAlwaysLoaded is loaded and shown with its world, before begin play.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/SoftObjectPtr.h"

class ULevel;
class UWorld;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FLevelStreamingLoadedStatus);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FLevelStreamingVisibilityStatus);

enum class ELevelStreamingState : uint8
{
    Removed,
    Unloaded,
    FailedToLoad,
    Loading,
    LoadedNotVisible,
    MakingVisible,
    LoadedVisible,
    MakingInvisible,
};

class ENGINE_API ULevelStreaming : public UObject
{
    DECLARE_CLASS(ULevelStreaming, UObject)
public:
    FLevelStreamingLoadedStatus OnLevelLoaded;
    FLevelStreamingLoadedStatus OnLevelUnloaded;
    FLevelStreamingVisibilityStatus OnLevelShown;
    FLevelStreamingVisibilityStatus OnLevelHidden;

    bool bInitiallyLoaded = false;
    bool bInitiallyVisible = false;
    bool bShouldBlockOnLoad = false;
    bool bShouldBlockOnUnload = false;
    FTransform LevelTransform;
    // The map to load when it differs from the level's own package (level instances).
    FName PackageNameToLoad;

    // ---- Package ------------------------------------------------------------------------------
    void SetWorldAssetByPackageName(FName InPackageName);
    FName GetWorldAssetPackageFName() const { return PackageName; }
    FString GetWorldAssetPackageName() const { return PackageName.ToString(); }
    // A soft reference to the level's world asset ("/Game/Maps/Foo_Sub.Foo_Sub").
    TSoftObjectPtr<UWorld> GetWorldAsset() const;
    UWorld* GetWorld() const override;
    UWorld* GetStreamingWorld() const { return GetWorld(); }

    // ---- Requests -----------------------------------------------------------------------------
    virtual void SetShouldBeLoaded(bool bInShouldBeLoaded);
    virtual bool ShouldBeLoaded() const { return bShouldBeLoaded; }
    void SetShouldBeVisible(bool bInShouldBeVisible);
    // Visible is wanted and loading is wanted.
    virtual bool ShouldBeVisible() const { return bShouldBeVisible && ShouldBeLoaded(); }
    bool GetShouldBeVisibleFlag() const { return bShouldBeVisible; }
    void SetIsRequestingUnloadAndRemoval(bool bInIsRequestingUnloadAndRemoval);
    bool GetIsRequestingUnloadAndRemoval() const { return bIsRequestingUnloadAndRemoval; }

    // ---- State --------------------------------------------------------------------------------
    ULevel* GetLoadedLevel() const { return LoadedLevel; }
    bool IsLevelLoaded() const { return LoadedLevel != nullptr; }
    bool IsLevelVisible() const;
    ELevelStreamingState GetLevelStreamingState() const { return CurrentState; }
    bool HasLoadRequestPending() const;
    // Something still has to happen to match the requests.
    bool IsStreamingStatePending() const;
    virtual bool IsAlwaysLoaded() const { return false; }

    // One step towards the requested state; true when something happened. Used by the world.
    bool UpdateStreamingState(bool bBlockingOnly);

protected:
    bool bShouldBeLoaded = false;

private:
    void BeginLoad();
    void FinishLoad();
    void MakeVisible();
    void MakeInvisible();
    void Unload();

    FName PackageName;
    NOT_OWNED ULevel* LoadedLevel = nullptr;
    ELevelStreamingState CurrentState = ELevelStreamingState::Unloaded;
    bool bShouldBeVisible = false;
    bool bIsRequestingUnloadAndRemoval = false;
};

class ENGINE_API ULevelStreamingAlwaysLoaded : public ULevelStreaming
{
    DECLARE_CLASS(ULevelStreamingAlwaysLoaded, ULevelStreaming)
public:
    ULevelStreamingAlwaysLoaded();
    bool ShouldBeLoaded() const override { return true; }
    bool IsAlwaysLoaded() const override { return true; }
};

class ENGINE_API ULevelStreamingDynamic : public ULevelStreaming
{
    DECLARE_CLASS(ULevelStreamingDynamic, ULevelStreaming)
public:
    // Adds a streaming level for the map LevelName (a package or short map name) at a location,
    // loaded and shown on later frames. Null (bOutSuccess false) when the map is unknown or the
    // world is missing.
    static ULevelStreamingDynamic* LoadLevelInstance(UObject* WorldContextObject, const FString& LevelName,
                                                     const FVector& Location, const FRotator& Rotation,
                                                     bool& bOutSuccess,
                                                     const FString& OptionalLevelNameOverride = FString());
};
