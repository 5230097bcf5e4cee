// UGameAnalytics: the stand-in of the analytics service's plug-in (module "GameAnalytics"), with
// the calls the game makes. Nothing is sent anywhere: each event becomes one JSON object per line
// in <Saved>/Analytics/Events.jsonl, with the session and the build, so a person can read what
// would have been sent.
//
// Rules a caller must know:
// - Events before Initialize and StartSession are dropped.
// - The keys given to Initialize are never logged nor written to the store; a key that is not
//   hexadecimal of the expected length (32 for the game key, 40 for the secret key) is refused
//   with a warning, and events are still kept locally. No keys at all is a local build's normal
//   case: said once a process, at Log.
#pragma once

#include "Containers/Map.h"
#include "Kismet/BlueprintFunctionLibrary.h"

enum class EGAProgressionStatus : uint8
{
    Undefined = 0,
    Start = 1,
    Complete = 2,
    Fail = 3,
};

enum class EGAErrorSeverity : uint8
{
    Undefined = 0,
    Debug = 1,
    Info = 2,
    Warning = 3,
    Error = 4,
    Critical = 5,
};

using FGACustomFields = TMap<FString, FString>;

class GAMEANALYTICS_API UGameAnalytics : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(UGameAnalytics, UBlueprintFunctionLibrary)
public:
    static void ConfigureBuild(const FString& Build);
    static void Initialize(const FString& GameKey, const FString& SecretKey);
    static void StartSession();
    static void EndSession();
    static void AddDesignEvent(const FString& EventId, const FGACustomFields& CustomFields);
    static void AddDesignEventWithValue(const FString& EventId, float Value,
                                        const FGACustomFields& CustomFields);
    static void AddProgressionEvent(EGAProgressionStatus Status, const FString& Progression01,
                                    const FString& Progression02, const FString& Progression03,
                                    const FGACustomFields& CustomFields);
    static void AddProgressionEventWithScore(EGAProgressionStatus Status, const FString& Progression01,
                                             const FString& Progression02, const FString& Progression03,
                                             int32 Score, const FGACustomFields& CustomFields);
    static void AddErrorEvent(EGAErrorSeverity Severity, const FString& Message,
                              const FGACustomFields& CustomFields);

    // The store's path; whether keys were accepted; and back to a fresh plug-in (tests).
    static FString GetEventStorePath();
    static bool HasValidKeys();
    static void Reset();
};
