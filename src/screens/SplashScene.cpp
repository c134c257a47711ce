#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace {
// The first scene; the loading bar and the start sequence build on it.
void BuildSplash(Scene& /*scene*/) { GameObject::Create("SplashScene"); }
}  // namespace

REGISTER_SCENE("SPLASH", BuildSplash);
