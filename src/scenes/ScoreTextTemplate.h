#pragma once
#include "engine/core/GameObject.h"

// The builder of the floating score text: a bold warm label with a dark outline.
engine::GameObject::Builder ScoreTextTemplate();
