// Sight: a listener sees a source inside its sight radius (lose-sight radius once seen), inside
// its view cone, of an attitude it detects, with a clear line on the visibility channel (the
// source itself or something it owns may block the line). Every pawn is a source. A source that
// comes into view is reported with strength 1; one that leaves view is reported as lost.
#pragma once

#include "Engine/EngineTypes.h"
#include "Perception/AISense.h"
#include "UObject/WeakObjectPtr.h"

class AIMODULE_API UAISense_Sight : public UAISense
{
    DECLARE_CLASS(UAISense_Sight, UAISense)
public:
    UAISense_Sight();

    ECollisionChannel SightCollisionChannel = ECC_Visibility;

    float Update() override;
    void RegisterSource(AActor& SourceActor) override;
    void UnregisterSource(AActor& SourceActor) override;

private:
    TArray<TWeakObjectPtr<AActor>> Sources;
};
