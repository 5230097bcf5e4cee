// Teams: FGenericTeamId names a team (255: no team); IGenericTeamAgentInterface is what an
// actor or controller implements to have one. Two agents of the same team are friendly, of
// different teams hostile; an actor without a team is neutral to everyone.
#pragma once

#include "UObject/Interface.h"

class AActor;

namespace ETeamAttitude
{
enum Type : uint8
{
    Friendly,
    Neutral,
    Hostile,
};
}

struct AIMODULE_API FGenericTeamId
{
    DECLARE_STRUCT(FGenericTeamId)

    FGenericTeamId() = default;
    FGenericTeamId(uint8 InTeamID) : TeamID(InTeamID) {}

    uint8 TeamID = NoTeamValue;

    uint8 GetId() const { return TeamID; }
    bool operator==(const FGenericTeamId& Other) const { return TeamID == Other.TeamID; }
    bool operator!=(const FGenericTeamId& Other) const { return TeamID != Other.TeamID; }

    static constexpr uint8 NoTeamValue = 255;
    static const FGenericTeamId NoTeam;
    static ETeamAttitude::Type GetAttitude(FGenericTeamId TeamA, FGenericTeamId TeamB);
    static FGenericTeamId GetTeamIdentifier(const AActor* TeamMember);
    static ETeamAttitude::Type GetAttitude(const AActor* A, const AActor* B);
};

class AIMODULE_API UGenericTeamAgentInterface : public UInterface
{
    DECLARE_CLASS(UGenericTeamAgentInterface, UInterface)
};

class AIMODULE_API IGenericTeamAgentInterface
{
    DECLARE_INTERFACE(IGenericTeamAgentInterface, UGenericTeamAgentInterface)
public:
    virtual void SetGenericTeamId(const FGenericTeamId& TeamID) { (void)TeamID; }
    virtual FGenericTeamId GetGenericTeamId() const { return FGenericTeamId::NoTeam; }
    virtual ETeamAttitude::Type GetTeamAttitudeTowards(const AActor& Other) const;
};
