#pragma once
#include "engine/core/GameObject.h"

// The builder of the floating score text: a large bold warm label with a thick dark outline and a soft
// shadow, so a newer score reads over an older one it lands on.
engine::GameObject::Builder ScoreTextTemplate();
