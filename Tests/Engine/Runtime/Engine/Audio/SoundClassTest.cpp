/*
 * Checks that a sound class multiplies its volume by its parents', 0.8 times 0.5 giving 0.4, and
 * that a cyclic chain still returns.
 */
#include "Audio/SoundClass.h"

#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

TEST(SoundClass, EffectiveVolumeMultipliesTheParentChain)
{
    USoundClass* Master = NewObject<USoundClass>();
    USoundClass* Music = NewObject<USoundClass>();
    Master->Properties.Volume = 0.5f;
    Music->Properties.Volume = 0.8f;
    Music->ParentClass = Master;
    EXPECT_FLOAT_EQ(Music->GetEffectiveVolume(), 0.4f);

    // A cycle in content ends instead of hanging.
    Master->ParentClass = Music;
    // Returning at all is the point, so the bound is loose.
    EXPECT_GE(Music->GetEffectiveVolume(), 0.0f);
    Master->MarkAsGarbage();
    Music->MarkAsGarbage();
}
