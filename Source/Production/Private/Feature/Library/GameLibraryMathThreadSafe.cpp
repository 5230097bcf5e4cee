#include "Feature/Library/GameLibraryMathThreadSafe.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UGameLibraryMathThreadSafe, "/Script/Production")
{
    REFLECT_STATIC_FUNCTION(Class, DivideVector2DByFloat, {"Vector", "Float"},
                            FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

FVector2D UGameLibraryMathThreadSafe::DivideVector2DByFloat(const FVector2D& Vector, float Float)
{
    if (Float == 0.f)
    {
        // Dividing by zero would give infinities; the zero vector is the neutral answer.
        return FVector2D(0.0, 0.0);
    }
    return Vector * (1.0 / double(Float));
}
