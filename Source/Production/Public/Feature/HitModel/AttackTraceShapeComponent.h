// UAttackTraceShapeComponent: an attack trace that sweeps collision shapes of its owner (spheres
// and capsules named by ShapeReferences). A window's first frame tests where the shapes stand; later
// frames sweep each shape from where it stood to where it stands.
#pragma once

#include "CoreMinimal.h"
#include "Feature/HitModel/AttackTraceComponent.h"
#include "Math/Transform.h"

class UPrimitiveComponent;

class UAttackTraceShapeComponent : public UAttackTraceComponent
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
    struct ActiveShape
    {
        TWeakObjectPtr<UPrimitiveComponent> ShapeComponent;
        bool bHasPreviousTransform = false;
        FTransform PreviousTransform;
    };
    UPrimitiveComponent* FindOwnerShape(FName ComponentName) const;

    TMap<int32, TArray<ActiveShape>> ActiveShapes;
};
