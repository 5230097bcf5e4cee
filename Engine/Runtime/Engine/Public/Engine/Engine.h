// UEngine: the running engine: its game instance, the current game world, map travel, console
// exec and on-screen debug messages. One exists while an FEngineLoop runs (GEngine).
//
// Rules a caller must know:
// - SetClientTravel records a travel; it happens at the start of the next frame's world step
//   (never inside the caller's stack). A later request replaces an earlier pending one.
// - LoadMap, in this order: FWorldDelegates::PreLoadMap with the requested name; the old world's
//   teardown (actors end play with LevelTransition, subsystems deinitialise) and collection; the
//   new world (world settings, subsystems, level script, placed actors, game mode, players);
//   begin play; FWorldDelegates::PostLoadMapWithWorld. A name that names no map is logged and
//   the current world stays.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "EngineGlobals.h"
#include "Math/Color.h"
#include "Math/Vector2D.h"
#include "UObject/Object.h"

class UWorld;
class UGameInstance;
class APlayerController;
class FOutputDevice;

enum class EGetWorldErrorMode : uint8
{
    ReturnNull,
    LogAndReturnNull,
    Assert,
};

enum ETravelType : uint8
{
    TRAVEL_Absolute,
    TRAVEL_Partial,
    TRAVEL_Relative,
    TRAVEL_MAX,
};

struct ENGINE_API FOnScreenDebugMessage
{
    uint64 Key = 0;
    FString Message;
    FColor DisplayColor;
    // Seconds of real time left on screen.
    float TimeToDisplay = 0.0f;
    FVector2D TextScale = FVector2D(1.0, 1.0);
};

class ENGINE_API UEngine : public UObject
{
    DECLARE_CLASS(UEngine, UObject)
public:
    UEngine();

    // ---- Worlds -------------------------------------------------------------------------------
    UWorld* GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const;
    UWorld* GetWorldFromContextObjectChecked(const UObject* Object) const
    {
        return GetWorldFromContextObject(Object, EGetWorldErrorMode::Assert);
    }
    UWorld* GetGameWorld() const { return GameWorld; }
    UGameInstance* GetGameInstance() const { return GameInstance; }
    APlayerController* GetFirstLocalPlayerController(const UWorld* InWorld) const;

    // ---- Travel -------------------------------------------------------------------------------
    void SetClientTravel(UWorld* InWorld, const TCHAR* NextURL, ETravelType InTravelType);
    bool HasPendingTravel() const { return bTravelPending; }
    const FString& GetPendingTravelURL() const { return PendingTravelURL; }
    // Runs a pending travel now; used at the start of the world step.
    void TickWorldTravel();
    // Loads a map now (see the header). False (with OutError) when no map matches.
    bool LoadMap(const FURL& URL, FString& OutError);
    // Ends the current world (Quit) and frees it.
    void DestroyGameWorld(EEndPlayReason::Type Reason);

    // ---- Garbage collection -------------------------------------------------------------------
    // Asks for a collection at the end of this frame even when nothing was marked since the last.
    void ForceGarbageCollection(bool bFullPurge = false)
    {
        (void)bFullPurge;
        bForcedGarbageCollection = true;
    }
    bool IsGarbageCollectionForced() const { return bForcedGarbageCollection; }
    // The engine loop takes the request when it collects.
    bool TakeForcedGarbageCollection()
    {
        const bool bForced = bForcedGarbageCollection;
        bForcedGarbageCollection = false;
        return bForced;
    }

    // ---- Console ------------------------------------------------------------------------------
    // Engine commands ("open Map", "pause", "slomo N") and reflected exec functions of the player
    // controller, its pawn, the game mode and the game instance. False when nothing took it.
    virtual bool Exec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar);
    // One whole console line from outside (typed, scripted): console variables and commands
    // first, then Exec. Everything below reads the line as C text, where a NUL byte would end it
    // early and run a shorter command (a slot "Sl\0ot1" would be "Sl"), so a line holding one is
    // refused whole with one line saying so, and counts as taken. False when nothing took it.
    // Without an engine (GEngine) only console variables and commands are asked.
    static bool ExecConsoleLine(UWorld* InWorld, const FString& Line, FOutputDevice& Ar);

    // ---- On-screen messages (kept, not drawn) --------------------------------------------------
    // A key other than -1 replaces the message of that key.
    void AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor,
                                 const FString& DebugMessage, bool bNewerOnTop = true,
                                 const FVector2D& TextScale = FVector2D(1.0, 1.0));
    void ClearOnScreenDebugMessages() { OnScreenMessages.Reset(); }
    const TArray<FOnScreenDebugMessage>& GetOnScreenDebugMessages() const { return OnScreenMessages; }
    bool bEnableOnScreenDebugMessages = true;

    // ---- Frame (the engine loop calls these) --------------------------------------------------
    void Start(UGameInstance* InGameInstance);
    void Tick(double DeltaSeconds);
    void PreExit();
    bool IsEditor() const { return false; }

private:
    void TickOnScreenMessages(float DeltaSeconds);

    NOT_OWNED UGameInstance* GameInstance = nullptr;
    NOT_OWNED UWorld* GameWorld = nullptr;
    FString PendingTravelURL;
    bool bForcedGarbageCollection = false;
    bool bTravelPending = false;
    bool bLoadingMap = false;
    TArray<FOnScreenDebugMessage> OnScreenMessages;
};

class ENGINE_API UGameEngine : public UEngine
{
    DECLARE_CLASS(UGameEngine, UEngine)
};
