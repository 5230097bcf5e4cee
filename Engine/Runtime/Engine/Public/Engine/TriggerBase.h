// ATriggerBase: an actor that is only a collision volume; content and components listen to its
// volume's overlap events. ATriggerBox is the box-shaped kind.
//
// Rules a caller must know: the collision component is the root and exists from construction;
// it overlaps everything and blocks nothing (profile "Trigger").
#pragma once

#include "GameFramework/Actor.h"

class UShapeComponent;

class ATriggerBase : public AActor
{
    DECLARE_CLASS(ATriggerBase, AActor)
public:
    UShapeComponent* GetCollisionComponent() const { return CollisionComponent; }

    UShapeComponent* CollisionComponent = nullptr;
};
