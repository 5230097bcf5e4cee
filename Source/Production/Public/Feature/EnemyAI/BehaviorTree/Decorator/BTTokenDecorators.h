// The attack-token decorators: whether the enemy holds a token (a ghost counts), holds one of a
// name, had its token stolen, waits on a request, stands outside its token range, or could steal
// the oldest token now. Without pawn, token interface or token component each answers false
// (before the engine's inverse flag).
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTDecoratorBase.h"
#include "Feature/EnemyAI/Token/TokenTypes.h"

class UTokenComponent;

// The base of the token decorators: hands the condition the pawn's token component.
class PRODUCTION_API UBTDTokenDecoratorBase : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDTokenDecoratorBase, UBTDecoratorBase)
protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const final;
    virtual bool CheckToken(const UTokenComponent& Component, APawn& Pawn) const;
};

class PRODUCTION_API UBTDHasToken : public UBTDTokenDecoratorBase
{
    DECLARE_CLASS(UBTDHasToken, UBTDTokenDecoratorBase)
protected:
    bool CheckToken(const UTokenComponent& Component, APawn& Pawn) const override;
};

// Holding a token of that name (a ghost does not count).
class PRODUCTION_API UBTDHasTokenWithName : public UBTDTokenDecoratorBase
{
    DECLARE_CLASS(UBTDHasTokenWithName, UBTDTokenDecoratorBase)
public:
    FName TokenName;

    FString GetStaticDescription() const override;

protected:
    bool CheckToken(const UTokenComponent& Component, APawn& Pawn) const override;
};

class PRODUCTION_API UBTDHasBeenStolenToken : public UBTDTokenDecoratorBase
{
    DECLARE_CLASS(UBTDHasBeenStolenToken, UBTDTokenDecoratorBase)
public:
    FString GetStaticDescription() const override;

protected:
    bool CheckToken(const UTokenComponent& Component, APawn& Pawn) const override;
};

class PRODUCTION_API UBTDIsRequestingToken : public UBTDTokenDecoratorBase
{
    DECLARE_CLASS(UBTDIsRequestingToken, UBTDTokenDecoratorBase)
protected:
    bool CheckToken(const UTokenComponent& Component, APawn& Pawn) const override;
};

class PRODUCTION_API UBTDIsOutsideTokenRange : public UBTDTokenDecoratorBase
{
    DECLARE_CLASS(UBTDIsOutsideTokenRange, UBTDTokenDecoratorBase)
protected:
    bool CheckToken(const UTokenComponent& Component, APawn& Pawn) const override;
};

// Without a manager false; with no active token true; else whether the enemy, scored as a request
// of this priority, may take the oldest token.
class PRODUCTION_API UBTDStealToken : public UBTDTokenDecoratorBase
{
    DECLARE_CLASS(UBTDStealToken, UBTDTokenDecoratorBase)
public:
    bool bForcePriority = false;
    ETokenPriority TokenPriority = ETokenPriority::Lowest;

    FString GetStaticDescription() const override;

protected:
    bool CheckToken(const UTokenComponent& Component, APawn& Pawn) const override;
};
