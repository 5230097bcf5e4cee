/*
 * Registers two enums and the abstract filter class, whose default behaviour passes a command's
 * target list through unchanged.
 */
#include "Feature/EnemyAI/Command/CommandTargetFilterBase.h"

#include "Feature/GameCore/GameCoreLibrary.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ECommandTargetFilterReferenceActorType, "/Script/Production")
{
    Enum.Value(ECommandTargetFilterReferenceActorType::Player, "Player");
    Enum.Value(ECommandTargetFilterReferenceActorType::CommandSender, "CommandSender");
}

IMPLEMENT_ENUM(ECommandTargetFilterPickByDistancePolicy, "/Script/Production")
{
    Enum.Value(ECommandTargetFilterPickByDistancePolicy::Nearest, "Nearest");
    Enum.Value(ECommandTargetFilterPickByDistancePolicy::Farthest, "Farthest");
}

IMPLEMENT_CLASS(UCommandTargetFilterBase, "/Script/Production", CLASS_Abstract) {}

// Targets comes in by reference, so a filter edits the caller's list in place; this default keeps
// every entry.
void UCommandTargetFilterBase::ApplyFilter(AActor* CommandSender,
                                           TArray<TWeakObjectPtr<ACharacterAIBase>>& Targets)
{
    (void)CommandSender;
    (void)Targets;
}

// GetClass gives the object's runtime class, so a derived filter without its own summary still
// shows its own class name.
FString UCommandTargetFilterBase::GetSummary() const
{
    return GetClass()->GetName();
}

float UCommandTargetFilterBase::DistanceBetween(const AActor* First, const AActor* Second)
{
    return static_cast<float>(
        FVector::Dist(FGameCoreLibrary::ActorLocation(First), FGameCoreLibrary::ActorLocation(Second)));
}
