/*
 * Registers the canvas panel and its typed add function for reflection.
 */
#include "Components/CanvasPanel.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCanvasPanel, "/Script/UMG")
{
    REFLECT_FUNCTION(Class, AddChildToCanvas, {"Content"});
}
