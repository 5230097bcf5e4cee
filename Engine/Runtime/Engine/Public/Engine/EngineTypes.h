// The shared vocabulary of worlds, actors and components: world types, end-play reasons, net
// modes and roles, collision channels, responses and enabled states, attachment rules, spawn
// collision handling and movement modes. Values and spellings are the engine's, so content and
// game code read them the same way.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

namespace EWorldType
{
enum Type : uint8
{
    None,
    Game,
    Editor,
    PIE,
    EditorPreview,
    GamePreview,
    GameRPC,
    Inactive,
};
}

// Why an actor or component leaves play.
namespace EEndPlayReason
{
enum Type : uint8
{
    // Destroyed explicitly (Destroy, DestroyComponent).
    Destroyed,
    // The world is replaced by another map.
    LevelTransition,
    // A play-in-editor session ended.
    EndPlayInEditor,
    // The actor's streaming level was hidden or unloaded.
    RemovedFromWorld,
    // The game is shutting down.
    Quit,
};
}
using EEndPlayReasonType = EEndPlayReason::Type;
DECLARE_ENUM(EEndPlayReasonType)

enum ENetMode : uint8
{
    NM_Standalone,
    NM_DedicatedServer,
    NM_ListenServer,
    NM_Client,
    NM_MAX,
};

enum ENetRole : uint8
{
    ROLE_None,
    ROLE_SimulatedProxy,
    ROLE_AutonomousProxy,
    ROLE_Authority,
    ROLE_MAX,
};
DECLARE_ENUM(ENetRole)

// ---- Collision ----------------------------------------------------------------------------------

enum ECollisionChannel : uint8
{
    ECC_WorldStatic,
    ECC_WorldDynamic,
    ECC_Pawn,
    ECC_Visibility,
    ECC_Camera,
    ECC_PhysicsBody,
    ECC_Vehicle,
    ECC_Destructible,
    ECC_EngineTraceChannel1,
    ECC_EngineTraceChannel2,
    ECC_EngineTraceChannel3,
    ECC_EngineTraceChannel4,
    ECC_EngineTraceChannel5,
    ECC_EngineTraceChannel6,
    ECC_GameTraceChannel1,
    ECC_GameTraceChannel2,
    ECC_GameTraceChannel3,
    ECC_GameTraceChannel4,
    ECC_GameTraceChannel5,
    ECC_GameTraceChannel6,
    ECC_GameTraceChannel7,
    ECC_GameTraceChannel8,
    ECC_GameTraceChannel9,
    ECC_GameTraceChannel10,
    ECC_GameTraceChannel11,
    ECC_GameTraceChannel12,
    ECC_GameTraceChannel13,
    ECC_GameTraceChannel14,
    ECC_GameTraceChannel15,
    ECC_GameTraceChannel16,
    ECC_GameTraceChannel17,
    ECC_GameTraceChannel18,
    // Kept for old content: responds as "overlap everything".
    ECC_OverlapAll_Deprecated,
    ECC_MAX,
};
DECLARE_ENUM(ECollisionChannel)

// The trace channels by their place among the trace types, as content names them: TraceTypeQuery1
// is ECC_Visibility, TraceTypeQuery2 ECC_Camera, the next ones the project's custom channels
// configured as trace types (bTraceType=True), in channel order.
enum ETraceTypeQuery : uint8
{
    TraceTypeQuery1,
    TraceTypeQuery2,
    TraceTypeQuery3,
    TraceTypeQuery4,
    TraceTypeQuery5,
    TraceTypeQuery6,
    TraceTypeQuery7,
    TraceTypeQuery8,
    TraceTypeQuery9,
    TraceTypeQuery10,
    TraceTypeQuery11,
    TraceTypeQuery12,
    TraceTypeQuery13,
    TraceTypeQuery14,
    TraceTypeQuery15,
    TraceTypeQuery16,
    TraceTypeQuery17,
    TraceTypeQuery18,
    TraceTypeQuery19,
    TraceTypeQuery20,
    TraceTypeQuery21,
    TraceTypeQuery22,
    TraceTypeQuery23,
    TraceTypeQuery24,
    TraceTypeQuery25,
    TraceTypeQuery26,
    TraceTypeQuery27,
    TraceTypeQuery28,
    TraceTypeQuery29,
    TraceTypeQuery30,
    TraceTypeQuery31,
    TraceTypeQuery32,
    TraceTypeQuery_MAX,
};

// The channel behind a trace type.
class ENGINE_API UEngineTypes
{
public:
    // ECC_MAX for a trace type the project does not define.
    static ECollisionChannel ConvertToCollisionChannel(ETraceTypeQuery TraceType);
};

// The channels a response container holds (every channel below ECC_OverlapAll_Deprecated).
inline constexpr int32 NumCollisionResponseChannels = 32;

enum ECollisionResponse : uint8
{
    ECR_Ignore,
    ECR_Overlap,
    ECR_Block,
    ECR_MAX,
};
DECLARE_ENUM(ECollisionResponse)

namespace ECollisionEnabled
{
enum Type : uint8
{
    NoCollision,
    QueryOnly,
    PhysicsOnly,
    QueryAndPhysics,
    ProbeOnly,
    QueryAndProbe,
};
}
using ECollisionEnabledType = ECollisionEnabled::Type;
DECLARE_ENUM(ECollisionEnabledType)

inline bool CollisionEnabledHasQuery(ECollisionEnabled::Type Enabled)
{
    return Enabled == ECollisionEnabled::QueryOnly || Enabled == ECollisionEnabled::QueryAndPhysics ||
           Enabled == ECollisionEnabled::QueryAndProbe;
}
inline bool CollisionEnabledHasPhysics(ECollisionEnabled::Type Enabled)
{
    return Enabled == ECollisionEnabled::PhysicsOnly || Enabled == ECollisionEnabled::QueryAndPhysics;
}

// How a scene component may move: a static one never moves once placed, a stationary one keeps
// its place but may change otherwise, a movable one moves freely. Only a movable primitive can
// simulate physics.
namespace EComponentMobility
{
enum Type : uint8
{
    Static,
    Stationary,
    Movable,
};
}
using EComponentMobilityType = EComponentMobility::Type;
DECLARE_ENUM(EComponentMobilityType)

// One response per channel.
struct ENGINE_API FCollisionResponseContainer
{
    FCollisionResponseContainer() { SetAllChannels(ECR_Block); }
    explicit FCollisionResponseContainer(ECollisionResponse Default) { SetAllChannels(Default); }

    ECollisionResponse GetResponse(ECollisionChannel Channel) const
    {
        return Channel < NumCollisionResponseChannels ? static_cast<ECollisionResponse>(EnumArray[Channel])
                                                      : ECR_Ignore;
    }
    // False for a channel outside the container.
    bool SetResponse(ECollisionChannel Channel, ECollisionResponse Response)
    {
        if (Channel >= NumCollisionResponseChannels)
        {
            return false;
        }
        EnumArray[Channel] = static_cast<uint8>(Response);
        return true;
    }
    void SetAllChannels(ECollisionResponse Response)
    {
        for (uint8& Value : EnumArray)
        {
            Value = static_cast<uint8>(Response);
        }
    }
    void ReplaceChannels(ECollisionResponse OldResponse, ECollisionResponse NewResponse)
    {
        for (uint8& Value : EnumArray)
        {
            if (Value == static_cast<uint8>(OldResponse))
            {
                Value = static_cast<uint8>(NewResponse);
            }
        }
    }
    bool operator==(const FCollisionResponseContainer& Other) const
    {
        for (int32 Index = 0; Index < NumCollisionResponseChannels; ++Index)
        {
            if (EnumArray[Index] != Other.EnumArray[Index])
            {
                return false;
            }
        }
        return true;
    }

    uint8 EnumArray[NumCollisionResponseChannels] = {};
};

// ---- Attachment ---------------------------------------------------------------------------------

enum class EAttachmentRule : uint8
{
    // Keeps the relative transform as it is.
    KeepRelative,
    // Keeps the world transform: the relative transform is computed from the new parent.
    KeepWorld,
    // Snaps to the parent (or its socket): the relative part becomes identity.
    SnapToTarget,
};

struct ENGINE_API FAttachmentTransformRules
{
    static const FAttachmentTransformRules KeepRelativeTransform;
    static const FAttachmentTransformRules KeepWorldTransform;
    static const FAttachmentTransformRules SnapToTargetNotIncludingScale;
    static const FAttachmentTransformRules SnapToTargetIncludingScale;

    FAttachmentTransformRules(EAttachmentRule InRule, bool bInWeldSimulatedBodies)
        : LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule),
          bWeldSimulatedBodies(bInWeldSimulatedBodies)
    {
    }
    FAttachmentTransformRules(EAttachmentRule InLocationRule, EAttachmentRule InRotationRule,
                              EAttachmentRule InScaleRule, bool bInWeldSimulatedBodies)
        : LocationRule(InLocationRule), RotationRule(InRotationRule), ScaleRule(InScaleRule),
          bWeldSimulatedBodies(bInWeldSimulatedBodies)
    {
    }

    EAttachmentRule LocationRule;
    EAttachmentRule RotationRule;
    EAttachmentRule ScaleRule;
    bool bWeldSimulatedBodies;
};

enum class EDetachmentRule : uint8
{
    KeepRelative,
    KeepWorld,
};

struct ENGINE_API FDetachmentTransformRules
{
    static const FDetachmentTransformRules KeepRelativeTransform;
    static const FDetachmentTransformRules KeepWorldTransform;

    FDetachmentTransformRules(EDetachmentRule InRule, bool bInCallModify)
        : LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bCallModify(bInCallModify)
    {
    }
    FDetachmentTransformRules(EDetachmentRule InLocationRule, EDetachmentRule InRotationRule,
                              EDetachmentRule InScaleRule, bool bInCallModify)
        : LocationRule(InLocationRule), RotationRule(InRotationRule), ScaleRule(InScaleRule),
          bCallModify(bInCallModify)
    {
    }
    // The matching detachment for an attachment (snap rules keep the world transform).
    explicit FDetachmentTransformRules(const FAttachmentTransformRules& AttachmentRules, bool bInCallModify);

    EDetachmentRule LocationRule;
    EDetachmentRule RotationRule;
    EDetachmentRule ScaleRule;
    bool bCallModify;
};

enum class ETeleportType : uint8
{
    None,
    TeleportPhysics,
    ResetPhysics,
};

enum ERelativeTransformSpace : uint8
{
    RTS_World,
    RTS_Actor,
    RTS_Component,
    RTS_ParentBoneSpace,
};

// ---- Spawning -----------------------------------------------------------------------------------

// What spawning does when the new actor would overlap something. The layer has no blocking
// geometry, so every method but DontSpawnIfColliding spawns where asked.
enum class ESpawnActorCollisionHandlingMethod : uint8
{
    // The actor's own setting (its SpawnCollisionHandlingMethod).
    Undefined,
    AlwaysSpawn,
    AdjustIfPossibleButAlwaysSpawn,
    AdjustIfPossibleButDontSpawnIfColliding,
    DontSpawnIfColliding,
};
DECLARE_ENUM(ESpawnActorCollisionHandlingMethod)

// How a spawn transform's scale meets the root component's own scale.
enum class ESpawnActorScaleMethod : uint8
{
    OverrideRootScale,
    MultiplyWithRoot,
    SelectDefaultAtRuntime,
};

// ---- Movement -----------------------------------------------------------------------------------

enum EMovementMode : uint8
{
    MOVE_None,
    MOVE_Walking,
    MOVE_NavWalking,
    MOVE_Falling,
    MOVE_Swimming,
    MOVE_Flying,
    MOVE_Custom,
    MOVE_MAX,
};
DECLARE_ENUM(EMovementMode)

// ---- Possession ---------------------------------------------------------------------------------

namespace EAutoReceiveInput
{
enum Type : uint8
{
    Disabled,
    Player0,
    Player1,
    Player2,
    Player3,
    Player4,
    Player5,
    Player6,
    Player7,
};
}
using EAutoReceiveInputType = EAutoReceiveInput::Type;
DECLARE_ENUM(EAutoReceiveInputType)

enum class EAutoPossessAI : uint8
{
    Disabled,
    PlacedInWorld,
    Spawned,
    PlacedInWorldOrSpawned,
};
DECLARE_ENUM(EAutoPossessAI)

namespace EBoneSpaces
{
enum Type : uint8
{
    WorldSpace,
    ComponentSpace,
};
}
