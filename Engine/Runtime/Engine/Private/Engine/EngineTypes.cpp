/*
 * Defines what the rest of the engine module shares: log categories, the engine pointer and frame
 * counter, the name tables of reflected enums, and the FURL text format. FURL cuts text into a
 * map, a list of options and a portal, and its ToString joins them in the order the constructor
 * reads them. Options are stored as plain "key" or "key=value" strings, and all lookups go through
 * a comparison of keys that ignores case.
 */
#include "Engine/EngineTypes.h"
#include "Engine/CollisionProfile.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/TimerHandle.h"
#include "EngineGlobals.h"
#include "EngineLogs.h"
#include "UObject/Reflection.h"

// Each category is defined once for the whole program here; source files that log to it need only
// its declaration.
DEFINE_LOG_CATEGORY(LogEngine);
DEFINE_LOG_CATEGORY(LogWorld);
DEFINE_LOG_CATEGORY(LogActor);
DEFINE_LOG_CATEGORY(LogSpawn);
DEFINE_LOG_CATEGORY(LogLoad);
DEFINE_LOG_CATEGORY(LogLevelStreaming);
DEFINE_LOG_CATEGORY(LogGameMode);
DEFINE_LOG_CATEGORY(LogPlayerController);
DEFINE_LOG_CATEGORY(LogSubsystemCollection);
DEFINE_LOG_CATEGORY(LogTimerManager);
DEFINE_LOG_CATEGORY(LogLatentActions);
DEFINE_LOG_CATEGORY(LogCollisionProfile);
DEFINE_LOG_CATEGORY(LogTick);
DEFINE_LOG_CATEGORY(LogMovieScene);
DEFINE_LOG_CATEGORY(LogNet);
DEFINE_LOG_CATEGORY(LogBlueprintUserMessages);

// Null except between FEngineLoop::Init and Exit, which set and clear it. It does not own the
// engine; the root set keeps that alive.
UEngine* GEngine = nullptr;

// The trace type is an index that the collision profile maps to a channel, so the two enums need
// not share numeric values and a plain cast between them would be wrong.
ECollisionChannel UEngineTypes::ConvertToCollisionChannel(ETraceTypeQuery TraceType)
{
    return UCollisionProfile::Get()->ConvertToTraceChannel(static_cast<int32>(TraceType));
}
// FEngineLoop::Tick raises this at the end of a frame, so code running in the first frame reads 0.
// Neither Init nor Exit resets it, so it keeps counting across engine restarts in one process.
uint64 GFrameCounter = 0;

// Enumerators are listed by hand, so a newly added one needs a line here before reflection knows
// its name. The names leave out the EEndPlayReason scope, and text that refers to a value has to
// match that form.
IMPLEMENT_ENUM(EEndPlayReasonType, "/Script/Engine")
{
    Enum.Value(EEndPlayReason::Destroyed, "Destroyed");
    Enum.Value(EEndPlayReason::LevelTransition, "LevelTransition");
    Enum.Value(EEndPlayReason::EndPlayInEditor, "EndPlayInEditor");
    Enum.Value(EEndPlayReason::RemovedFromWorld, "RemovedFromWorld");
    Enum.Value(EEndPlayReason::Quit, "Quit");
}

IMPLEMENT_ENUM(ENetRole, "/Script/Engine")
{
    Enum.Value(ROLE_None, "ROLE_None");
    Enum.Value(ROLE_SimulatedProxy, "ROLE_SimulatedProxy");
    Enum.Value(ROLE_AutonomousProxy, "ROLE_AutonomousProxy");
    Enum.Value(ROLE_Authority, "ROLE_Authority");
}

// The first string is the full enumerator name and the optional third argument a second, shorter
// one. The numbered engine and game trace channels are registered under the full name alone.
IMPLEMENT_ENUM(ECollisionChannel, "/Script/Engine")
{
    Enum.Value(ECC_WorldStatic, "ECC_WorldStatic", "WorldStatic");
    Enum.Value(ECC_WorldDynamic, "ECC_WorldDynamic", "WorldDynamic");
    Enum.Value(ECC_Pawn, "ECC_Pawn", "Pawn");
    Enum.Value(ECC_Visibility, "ECC_Visibility", "Visibility");
    Enum.Value(ECC_Camera, "ECC_Camera", "Camera");
    Enum.Value(ECC_PhysicsBody, "ECC_PhysicsBody", "PhysicsBody");
    Enum.Value(ECC_Vehicle, "ECC_Vehicle", "Vehicle");
    Enum.Value(ECC_Destructible, "ECC_Destructible", "Destructible");
    Enum.Value(ECC_EngineTraceChannel1, "ECC_EngineTraceChannel1");
    Enum.Value(ECC_EngineTraceChannel2, "ECC_EngineTraceChannel2");
    Enum.Value(ECC_EngineTraceChannel3, "ECC_EngineTraceChannel3");
    Enum.Value(ECC_EngineTraceChannel4, "ECC_EngineTraceChannel4");
    Enum.Value(ECC_EngineTraceChannel5, "ECC_EngineTraceChannel5");
    Enum.Value(ECC_EngineTraceChannel6, "ECC_EngineTraceChannel6");
    Enum.Value(ECC_GameTraceChannel1, "ECC_GameTraceChannel1");
    Enum.Value(ECC_GameTraceChannel2, "ECC_GameTraceChannel2");
    Enum.Value(ECC_GameTraceChannel3, "ECC_GameTraceChannel3");
    Enum.Value(ECC_GameTraceChannel4, "ECC_GameTraceChannel4");
    Enum.Value(ECC_GameTraceChannel5, "ECC_GameTraceChannel5");
    Enum.Value(ECC_GameTraceChannel6, "ECC_GameTraceChannel6");
    Enum.Value(ECC_GameTraceChannel7, "ECC_GameTraceChannel7");
    Enum.Value(ECC_GameTraceChannel8, "ECC_GameTraceChannel8");
    Enum.Value(ECC_GameTraceChannel9, "ECC_GameTraceChannel9");
    Enum.Value(ECC_GameTraceChannel10, "ECC_GameTraceChannel10");
    Enum.Value(ECC_GameTraceChannel11, "ECC_GameTraceChannel11");
    Enum.Value(ECC_GameTraceChannel12, "ECC_GameTraceChannel12");
    Enum.Value(ECC_GameTraceChannel13, "ECC_GameTraceChannel13");
    Enum.Value(ECC_GameTraceChannel14, "ECC_GameTraceChannel14");
    Enum.Value(ECC_GameTraceChannel15, "ECC_GameTraceChannel15");
    Enum.Value(ECC_GameTraceChannel16, "ECC_GameTraceChannel16");
    Enum.Value(ECC_GameTraceChannel17, "ECC_GameTraceChannel17");
    Enum.Value(ECC_GameTraceChannel18, "ECC_GameTraceChannel18");
    Enum.Value(ECC_OverlapAll_Deprecated, "ECC_OverlapAll_Deprecated");
}

IMPLEMENT_ENUM(ECollisionResponse, "/Script/Engine")
{
    Enum.Value(ECR_Ignore, "ECR_Ignore", "Ignore");
    Enum.Value(ECR_Overlap, "ECR_Overlap", "Overlap");
    Enum.Value(ECR_Block, "ECR_Block", "Block");
}

IMPLEMENT_ENUM(ECollisionEnabledType, "/Script/Engine")
{
    Enum.Value(ECollisionEnabled::NoCollision, "NoCollision");
    Enum.Value(ECollisionEnabled::QueryOnly, "QueryOnly");
    Enum.Value(ECollisionEnabled::PhysicsOnly, "PhysicsOnly");
    Enum.Value(ECollisionEnabled::QueryAndPhysics, "QueryAndPhysics");
    Enum.Value(ECollisionEnabled::ProbeOnly, "ProbeOnly");
    Enum.Value(ECollisionEnabled::QueryAndProbe, "QueryAndProbe");
}

IMPLEMENT_ENUM(EComponentMobilityType, "/Script/Engine")
{
    Enum.Value(EComponentMobility::Static, "Static");
    Enum.Value(EComponentMobility::Stationary, "Stationary");
    Enum.Value(EComponentMobility::Movable, "Movable");
}

IMPLEMENT_ENUM(ESpawnActorCollisionHandlingMethod, "/Script/Engine")
{
    Enum.Value(ESpawnActorCollisionHandlingMethod::Undefined, "Undefined");
    Enum.Value(ESpawnActorCollisionHandlingMethod::AlwaysSpawn, "AlwaysSpawn");
    Enum.Value(ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn,
               "AdjustIfPossibleButAlwaysSpawn");
    Enum.Value(ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButDontSpawnIfColliding,
               "AdjustIfPossibleButDontSpawnIfColliding");
    Enum.Value(ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding, "DontSpawnIfColliding");
}

// The second name cannot be derived from the first by cutting off the prefix: MOVE_NavWalking is
// "Navmesh Walking", with a space.
IMPLEMENT_ENUM(EMovementMode, "/Script/Engine")
{
    Enum.Value(MOVE_None, "MOVE_None", "None");
    Enum.Value(MOVE_Walking, "MOVE_Walking", "Walking");
    Enum.Value(MOVE_NavWalking, "MOVE_NavWalking", "Navmesh Walking");
    Enum.Value(MOVE_Falling, "MOVE_Falling", "Falling");
    Enum.Value(MOVE_Swimming, "MOVE_Swimming", "Swimming");
    Enum.Value(MOVE_Flying, "MOVE_Flying", "Flying");
    Enum.Value(MOVE_Custom, "MOVE_Custom", "Custom");
}

IMPLEMENT_ENUM(EAutoReceiveInputType, "/Script/Engine")
{
    Enum.Value(EAutoReceiveInput::Disabled, "Disabled");
    Enum.Value(EAutoReceiveInput::Player0, "Player0");
    Enum.Value(EAutoReceiveInput::Player1, "Player1");
    Enum.Value(EAutoReceiveInput::Player2, "Player2");
    Enum.Value(EAutoReceiveInput::Player3, "Player3");
    Enum.Value(EAutoReceiveInput::Player4, "Player4");
    Enum.Value(EAutoReceiveInput::Player5, "Player5");
    Enum.Value(EAutoReceiveInput::Player6, "Player6");
    Enum.Value(EAutoReceiveInput::Player7, "Player7");
}

IMPLEMENT_ENUM(EAutoPossessAI, "/Script/Engine")
{
    Enum.Value(EAutoPossessAI::Disabled, "Disabled");
    Enum.Value(EAutoPossessAI::PlacedInWorld, "PlacedInWorld");
    Enum.Value(EAutoPossessAI::Spawned, "Spawned");
    Enum.Value(EAutoPossessAI::PlacedInWorldOrSpawned, "PlacedInWorldOrSpawned");
}

// ---- FURL ---------------------------------------------------------------------------------------

FURL::FURL(const FString& Text)
{
    // "Arena?listen?name=Bob#Start" gives the map "Arena", the options "listen" and "name=Bob",
    // and the portal "Start".
    FString Rest = Text.TrimStartAndEnd();
    int32 Hash = INDEX_NONE;
    // The portal is cut off before the options are split, so a '?' after the '#' belongs to the
    // portal and does not begin an option.
    if (Rest.FindChar('#', Hash))
    {
        Portal = Rest.Mid(Hash + 1);
        Rest = Rest.Left(Hash);
    }
    TArray<FString> Parts;
    // Empty parts are kept so that the first part is the map even when it is blank: "?listen"
    // gives an empty map and one option, where dropping blanks would make "listen" the map.
    Rest.ParseIntoArray(Parts, "?", false);
    if (Parts.IsEmpty())
    {
        return;
    }
    Map = Parts[0].TrimStartAndEnd();
    for (int32 Index = 1; Index < Parts.Num(); ++Index)
    {
        if (!Parts[Index].IsEmpty())
        {
            // Going through AddOption means a repeated key keeps its last value: "?a=1?A=2" leaves
            // only "A=2".
            AddOption(Parts[Index]);
        }
    }
}

namespace
{
// The key is the text before the first '=', so "name=a=b" has the key "name". An option without
// '=' is its own key.
FString OptionKey(const FString& Option)
{
    FString Key;
    return Option.Split("=", &Key, nullptr) ? Key : Option;
}
} // namespace

// True for a bare flag as well as for "key=value", whatever the value, including an empty one.
bool FURL::HasOption(const FString& Key) const
{
    for (const FString& Option : Options)
    {
        if (OptionKey(Option).Equals(Key, ESearchCase::IgnoreCase))
        {
            return true;
        }
    }
    return false;
}

// Default is returned only when the key is absent. A bare flag and "key=" both give an empty
// string, so use HasOption to tell a set flag from a missing one.
FString FURL::GetOption(const FString& Key, const FString& Default) const
{
    for (const FString& Option : Options)
    {
        FString OptionName;
        FString Value;
        if (Option.Split("=", &OptionName, &Value))
        {
            if (OptionName.Equals(Key, ESearchCase::IgnoreCase))
            {
                return Value;
            }
        }
        else if (Option.Equals(Key, ESearchCase::IgnoreCase))
        {
            return FString();
        }
    }
    return Default;
}

// Replaces any option with the same key, ignoring case, and appends the new one at the end. An
// updated option therefore moves behind the others in GetOptionsString.
void FURL::AddOption(const FString& Option)
{
    RemoveOption(OptionKey(Option));
    Options.Add(Option);
}

// Key is compared with the part before '=', so pass "name" and not "name=Bob".
void FURL::RemoveOption(const FString& Key)
{
    // Walking backwards keeps the indices still to be visited valid after RemoveAt shifts the
    // later entries down.
    for (int32 Index = Options.Num() - 1; Index >= 0; --Index)
    {
        if (OptionKey(Options[Index]).Equals(Key, ESearchCase::IgnoreCase))
        {
            Options.RemoveAt(Index);
        }
    }
}

// Every option gets a leading '?', so the result can be put straight after a map name, and it is
// empty when there are no options.
FString FURL::GetOptionsString() const
{
    FString Result;
    for (const FString& Option : Options)
    {
        Result += "?";
        Result += Option;
    }
    return Result;
}

// The output can be parsed again by the constructor. UGameInstance::CreateLocalPlayer relies on
// this when it passes the world's URL as text to SpawnPlayActor.
FString FURL::ToString() const
{
    FString Result = Map + GetOptionsString();
    if (!Portal.IsEmpty())
    {
        Result += "#";
        Result += Portal;
    }
    return Result;
}

FString FTimerHandle::ToString() const
{
    // The cast makes the argument match %llu exactly on platforms where the 64-bit type is
    // unsigned long.
    return FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(Handle));
}
