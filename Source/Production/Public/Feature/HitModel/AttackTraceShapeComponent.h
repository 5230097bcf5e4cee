// UAttackTraceShapeComponent: an attack trace that sweeps collision shapes of its owner (spheres
// and capsules named by ShapeReferences). A window's first frame tests where the shapes stand; later
// frames sweep each shape from where it stood to where it stands, in sub-steps by its turn.
#pragma once

#include "CoreMinimal.h"
#include "Feature/HitModel/AttackTraceComponent.h"
#include "Math/Transform.h"

class UPrimitiveComponent;

// One shape a window sweeps.
struct PRODUCTION_API AttackTraceActiveShape
{
    FGameplayTag Tag;
    TWeakObjectPtr<UPrimitiveComponent> ShapeComponent;
    bool bHasPreviousTransform = false;
    FTransform PreviousTransform;
};

class PRODUCTION_API UAttackTraceShapeComponent : public UAttackTraceComponent
{
    DECLARE_CLASS(UAttackTraceShapeComponent, UAttackTraceComponent)
public:
    // Shape tag -> the name of a collision component of the owner.
    TMap<FGameplayTag, FName> ShapeReferences;

protected:
    void OnAttackWindowOpened(AttackWindow& Window, const FGameplayTagContainer& ShapeTags) override;
    void OnAttackWindowClosed(AttackWindow& Window) override;
    void TraceAttackWindow(AttackWindow& Window, float DeltaTime) override;

private:
    UPrimitiveComponent* FindOwnerShape(FName ComponentName) const;

    TMap<int32, TArray<AttackTraceActiveShape>> ActiveShapes;
};
