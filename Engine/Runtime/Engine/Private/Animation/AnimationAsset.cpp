/*
 * Registers the abstract base of animation assets, with its Skeleton reference.
 */
#include "Animation/AnimationAsset.h"

#include "Animation/Skeleton.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAnimationAsset, "/Script/Engine", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, Skeleton);
}
