/*
 * Works out which team an actor belongs to and how two teams regard each other. The actor overload
 * of GetAttitude and GetTeamAttitudeTowards both reduce actors to team ids and end in the id
 * comparison.
 */
#include "GenericTeamAgentInterface.h"

#include "GameFramework/Actor.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "UObject/Reflection.h"

const FGenericTeamId FGenericTeamId::NoTeam(FGenericTeamId::NoTeamValue);

IMPLEMENT_STRUCT(FGenericTeamId, "/Script/AIModule")
{
    REFLECT_PROPERTY(Struct, TeamID);
}

IMPLEMENT_CLASS(UGenericTeamAgentInterface, "/Script/AIModule") {}

ETeamAttitude::Type FGenericTeamId::GetAttitude(FGenericTeamId TeamA, FGenericTeamId TeamB)
{
    // This test has to come before the equality test, or two actors without a team would count as
    // friendly.
    if (TeamA == NoTeam || TeamB == NoTeam)
    {
        return ETeamAttitude::Neutral;
    }
    return TeamA == TeamB ? ETeamAttitude::Friendly : ETeamAttitude::Hostile;
}

FGenericTeamId FGenericTeamId::GetTeamIdentifier(const AActor* TeamMember)
{
    // An actor's own interface takes priority over its controller's. A null actor fails both casts
    // and ends as NoTeam.
    if (const auto* Agent = Cast<IGenericTeamAgentInterface>(const_cast<AActor*>(TeamMember)))
    {
        return Agent->GetGenericTeamId();
    }
    // A pawn answers its controller's team.
    if (const auto* Pawn = Cast<APawn>(TeamMember))
    {
        // A pawn with no controller fails this cast and falls through to NoTeam.
        if (const auto* Agent = Cast<IGenericTeamAgentInterface>(Pawn->GetController()))
        {
            return Agent->GetGenericTeamId();
        }
    }
    return NoTeam;
}

ETeamAttitude::Type FGenericTeamId::GetAttitude(const AActor* A, const AActor* B)
{
    return GetAttitude(GetTeamIdentifier(A), GetTeamIdentifier(B));
}

ETeamAttitude::Type IGenericTeamAgentInterface::GetTeamAttitudeTowards(const AActor& Other) const
{
    return FGenericTeamId::GetAttitude(GetGenericTeamId(), FGenericTeamId::GetTeamIdentifier(&Other));
}
