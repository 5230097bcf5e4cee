#include "Feature/EnemyAI/Controller/ControllerAIBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AControllerAIBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnAIPerceptionTargetUpdated, CPF_BlueprintAssignable);
}

AControllerAIBase::AControllerAIBase() : AControllerAIBase(FObjectInitializer::Get()) {}

AControllerAIBase::AControllerAIBase(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
