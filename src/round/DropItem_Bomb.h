#pragma once
#include "round/DropItem.h"

// A bomb: ends the round when it touches the penguin, unless a shield is up.
class DropItem_Bomb : public DropItem {};
