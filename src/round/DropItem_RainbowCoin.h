#pragma once
#include "round/DropItem.h"

// A rainbow coin: one coin of the currency the player keeps between rounds.
class DropItem_RainbowCoin : public DropItem {};
