// UCollisionProfile: the named collision presets (enabled state, object type, a response per
// channel) and the names of the project's custom channels.
//
// Rules a caller must know:
// - The engine's presets are always there: "NoCollision", "BlockAll", "OverlapAll",
//   "BlockAllDynamic", "OverlapAllDynamic", "IgnoreOnlyPawn", "OverlapOnlyPawn", "Pawn",
//   "Spectator", "CharacterMesh", "PhysicsActor", "Destructible", "InvisibleWall",
//   "InvisibleWallDynamic", "Trigger", "Ragdoll", "Vehicle", "UI".
// - The project's presets and channel names come from section "/Script/Engine.CollisionProfile"
//   of the Engine configuration, in the engine's form:
//     +Profiles=(Name="Foo",CollisionEnabled=QueryOnly,ObjectTypeName="WorldDynamic",
//                CustomResponses=((Channel="Pawn",Response=ECR_Overlap)))
//     +DefaultChannelResponses=(Channel=ECC_GameTraceChannel1,DefaultResponse=ECR_Block,
//                               bTraceType=True,Name="Weapon")
//     +EditProfiles=(Name="Trigger",CustomResponses=((Channel="Weapon",Response=ECR_Overlap)))
//   read on first use (ReloadConfig reads again). A malformed entry is logged and skipped.
// - An edit changes the named responses of a preset already there (the engine's or the
//   project's) and nothing else; one naming no preset, or with a bad response, changes nothing.
// - A custom channel's default response is what every preset without its own response uses.
// - Trace types (ETraceTypeQuery) number ECC_Visibility, ECC_Camera, then the custom channels with
//   bTraceType=True, in channel order.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

struct ENGINE_API FCollisionResponseTemplate
{
    FName Name;
    ECollisionEnabled::Type CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
    ECollisionChannel ObjectType = ECC_WorldStatic;
    FName ObjectTypeName;
    FCollisionResponseContainer ResponseToChannels;
    FString HelpMessage;
};

class ENGINE_API UCollisionProfile
{
public:
    static UCollisionProfile* Get();

    static const FName NoCollision_ProfileName;
    static const FName BlockAll_ProfileName;
    static const FName BlockAllDynamic_ProfileName;
    static const FName PhysicsActor_ProfileName;
    static const FName DefaultProjectile_ProfileName;
    static const FName Pawn_ProfileName;
    static const FName Vehicle_ProfileName;
    static const FName CustomCollisionProfileName;

    // False when no preset of that name exists.
    bool GetProfileTemplate(FName ProfileName, FCollisionResponseTemplate& OutTemplate) const;
    const FCollisionResponseTemplate* FindProfile(FName ProfileName) const;
    // Adds or replaces a preset.
    void AddProfile(const FCollisionResponseTemplate& Template);
    int32 GetNumOfProfiles() const { return Profiles.Num(); }

    // "Pawn", "Weapon" (a custom name), "GameTraceChannel1" ... -> the channel; false when unknown.
    bool FindChannel(FName ChannelName, ECollisionChannel& OutChannel) const;
    FName ReturnChannelNameFromContainerIndex(int32 ContainerIndex) const;
    // The default response of a channel (Block unless the configuration says otherwise).
    ECollisionResponse GetDefaultResponse(ECollisionChannel Channel) const;

    // The channel of the trace type at TraceTypeIndex (0 for TraceTypeQuery1); ECC_MAX past them.
    ECollisionChannel ConvertToTraceChannel(int32 TraceTypeIndex) const;

    // Reads the configuration again (engine presets, then the project's).
    void ReloadConfig();
    // Reads project presets, channels and preset edits from ini lines (the values of +Profiles=,
    // +DefaultChannelResponses= and +EditProfiles=). False when any line was bad (the good ones
    // are kept).
    bool LoadFromConfigLines(const TArray<FString>& ProfileLines, const TArray<FString>& ChannelLines,
                             const TArray<FString>& EditProfileLines = TArray<FString>());

private:
    UCollisionProfile();
    void AddEngineProfiles();
    bool ParseProfileLine(const FString& Line, FString& OutError);
    bool ParseChannelLine(const FString& Line, FString& OutError);
    bool ParseEditProfileLine(const FString& Line, FString& OutError);
    // Sets the responses of a "((Channel=...,Response=...),...)" list on InOut; false (InOut as
    // it was) with the reason when an entry is bad.
    bool ReadCustomResponses(const FString& ListText, FCollisionResponseContainer& InOut,
                             FString& OutError) const;

    TArray<FCollisionResponseTemplate> Profiles;
    TMap<FName, int32> ProfileIndex;
    TMap<FName, ECollisionChannel> CustomChannelNames;
    // The custom trace-type channels, in channel order.
    TArray<ECollisionChannel> CustomTraceChannels;
    ECollisionResponse DefaultResponses[NumCollisionResponseChannels];
};
