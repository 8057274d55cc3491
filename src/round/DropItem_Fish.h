#pragma once
#include "round/DropItem.h"

// A fish: turns every falling item into a gold coin for a short while.
class DropItem_Fish : public DropItem {};
